/*
 * Prints three one-word pages through printPages into a PDF file and reads the words back with
 * pdftotext, so their order and number show which pages went out, how often and in what sequence.
 * Between the rows only the printer's settings change: range, copies, collation and page order. A
 * range that meets none of the pages has to come back as a failure with a message.
 */
#include "reportdoc/pageprinting.h"

#include "tools.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reportdoc;

namespace {

// Each page holds a single word without spaces, PAGE1 up to the count, so that splitting the
// extracted text at white space gives one entry per printed page.
std::vector<Page> numberedPages(int count) {
    std::vector<Page> pages;
    for (int n = 1; n <= count; ++n) {
        Cell c;
        c.name = "n";
        c.width = 300;
        c.height = 20;
        c.text = "PAGE" + std::to_string(n);
        Page p;
        p.cells = {c};
        pages.push_back(p);
    }
    return pages;
}

} // namespace

// The printer writes a PDF here; the pages it holds show what a real printer would be sent.
TEST(PagePrinting, HonoursRangeCopiesAndOrder) {
    struct Row {
        const char* what;
        int from, to, copies;
        bool collate;
        QPrinter::PageOrder order;
        std::vector<std::string> printed; // when the printer cannot make copies itself
    } rows[] = {
        {"all pages", 0, 0, 1, true, QPrinter::FirstPageFirst, {"PAGE1", "PAGE2", "PAGE3"}},
        {"pages 2 to 3", 2, 3, 1, true, QPrinter::FirstPageFirst, {"PAGE2", "PAGE3"}},
        {"a range past the end", 3, 9, 1, true, QPrinter::FirstPageFirst, {"PAGE3"}},
        {"two collated copies", 2, 3, 2, true, QPrinter::FirstPageFirst, {"PAGE2", "PAGE3", "PAGE2", "PAGE3"}},
        {"two uncollated copies", 2, 3, 2, false, QPrinter::FirstPageFirst, {"PAGE2", "PAGE2", "PAGE3", "PAGE3"}},
        {"last page first", 0, 0, 1, true, QPrinter::LastPageFirst, {"PAGE3", "PAGE2", "PAGE1"}},
    };
    for (const Row& r : rows) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // A from of 0 marks a row without a range; the printer then keeps its default of printing
        // all pages.
        if (r.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(r.from, r.to);
        }
        printer.setCopyCount(r.copies);
        printer.setCollateCopies(r.collate);
        printer.setPageOrder(r.order);
        ASSERT_FALSE(printer.supportsMultipleCopies()) << "the PDF printer leaves copies to us";
        const WriteResult result = printPages(numberedPages(3), printer);
        ASSERT_TRUE(result.ok) << r.what << ": " << result.message.toStdString();

        const QString info = runTool(QStringLiteral("pdfinfo"), {file});
        EXPECT_EQ(pdfInfoField(info, "Page size"), "842 x 595 pts (A4)") << r.what;
        const QString text = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        std::vector<std::string> printed;
        // The form feed that pdftotext puts after a page counts as white space here, so the words
        // of all pages run into one list in printed order.
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            printed.push_back(word.toStdString());
        EXPECT_EQ(printed, r.printed) << r.what;
    }
}

TEST(PagePrinting, ARangeWithoutPagesIsNotPrinted) {
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    // Pages 4 to 5 lie wholly past the three pages given, unlike the range 3 to 9 above, which
    // still meets page 3.
    printer.setFromTo(4, 5);
    const WriteResult result = printPages(numberedPages(3), printer);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.message.isEmpty());
}
