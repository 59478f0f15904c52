/*
 * Fills each morbidity form with numbers that identify its rows, writes it as RTF, has LibreOffice
 * convert it to PDF and compares where the pages begin. The expected side comes from the cell
 * positions in the template: the marked cell with the smallest top on each page. The other side is
 * the highest mark that pdftotext finds on the same page of the PDF. Both count downwards from the
 * top, so a row pushed to another page changes the first mark there. Without soffice the test is
 * skipped.
 */
#include "reportdoc/rtfwriter.h"
#include "reportdoc/templates/morbiditycells.h"
#include "reportdoc/templates/templates.h"
#include "reports/morbidity/diagnosisgrouptable.h"
#include "tools.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

using namespace reportdoc;

namespace {

// Column 4 of every row and subtotal row carries a mark that tells the row: 100000 + the row,
// 200000 + the chapter range (from 1).
constexpr int RowMark = 100000;
// Both kinds of mark have six digits, which is what the search in the PDF looks for: row 7 becomes
// 100007 and the first chapter, index 0, becomes 200001. The rows must stay below 100,000 for the
// two not to meet.
constexpr int SubtotalMark = 200000;

// One form under test. It holds functions and not objects, so nothing is built before the test
// calls them. The name also serves as the file name and as the key of the expected marks.
struct MorbidityForm {
    const char* name;
    Document (*make)();
    const MorbidityCells& (*cells)();
    const reports::morbidity::DiagnosisGroupTable& (*table)();
};

const MorbidityForm Forms[] = {
    {"frxDeca", frxDeca, frxDecaCells, reports::morbidity::generalMedicineTable},
    {"frxMladina", frxMladina, frxMladinaCells, reports::morbidity::schoolTable},
    {"frxDeca1", frxDeca1, frxDeca1Cells, reports::morbidity::childrenTable},
};

// The mark of the topmost row of each template page.
std::vector<int> firstMarks(const Document& doc, const std::map<std::string, int>& marks) {
    // One entry for each page, in page order. A page without a marked cell gives 0, the same value
    // that firstMarkOnPage gives when it finds no mark, so such pages still compare equal.
    std::vector<int> result;
    for (const Page& page : doc.pages()) {
        double top = std::numeric_limits<double>::max();
        int mark = 0;
        for (const Cell& cell : page.cells) {
            const auto it = marks.find(cell.name);
            if (it != marks.end() && cell.top < top) {
                top = cell.top;
                mark = it->second;
            }
        }
        result.push_back(mark);
    }
    return result;
}

// The mark highest on a page of the converted PDF.
int firstMarkOnPage(const QString& pdf, int page) {
    const QString html =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                              QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    // A mark has to be the whole word: 1 or 2 and five more digits. Captions and shorter numbers
    // are passed over, and only the top of the box is captured.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="[\d.]+" yMin="([\d.]+)"[^>]*>([12]\d{5})</word>)re"));
    double top = std::numeric_limits<double>::max();
    int mark = 0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).toDouble() < top) {
            top = m.captured(1).toDouble();
            mark = m.captured(2).toInt();
        }
    }
    return mark;
}

// The words of a page of the converted PDF that read exactly so, with the top of each.
std::vector<double> wordTops(const QString& pdf, int page, const QString& text) {
    const QString html =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                              QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    // Built anew on each call because the text is part of it, and escaped so that its characters
    // are taken literally.
    const QRegularExpression word(QStringLiteral(R"re(<word xMin="[\d.]+" yMin="([\d.]+)"[^>]*>%1</word>)re")
                                      .arg(QRegularExpression::escape(text)));
    std::vector<double> tops;
    for (auto it = word.globalMatch(html); it.hasNext();)
        tops.push_back(it.next().captured(1).toDouble());
    return tops;
}

// A word processor opens each morbidity form's RTF with one page per template page, each
// beginning with the row that begins the template's page, also where the margins change.
TEST(RtfPages, EachPageInAWordProcessorBeginsWithItsTemplateRow) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: apt-get install libreoffice-writer";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList files;
    std::map<QString, std::vector<int>> expected;
    for (const MorbidityForm& f : Forms) {
        Document doc = f.make();
        std::map<std::string, int> marks;
        const MorbidityCells& cells = f.cells();
        for (int row = 1; row <= cells.rowCount(); ++row) {
            doc.setText(cells.count(row, 4), std::to_string(RowMark + row));
            // Keyed by the name as the found cell itself spells it, since firstMarks looks up the
            // names of the page's cells exactly.
            marks[doc.findCell(cells.count(row, 4))->name] = RowMark + row;
        }
        for (std::size_t chapter = 0; chapter < f.table().chapters.size(); ++chapter) {
            const std::string name = cells.subtotal(chapter, 4);
            doc.setText(name, std::to_string(SubtotalMark + static_cast<int>(chapter) + 1));
            marks[doc.findCell(name)->name] = SubtotalMark + static_cast<int>(chapter) + 1;
        }
        const QString path = dir.filePath(QString::fromLatin1(f.name) + QStringLiteral(".rtf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(writeRtf(doc.prepare(), file, {}).ok);
        // soffice reads the file as a separate process, so all bytes have to be on disk before it
        // starts.
        file.close();
        files << path;
        // Taken from the template and not from the RTF, so a mistake in the writer cannot shift
        // both sides alike.
        expected[QString::fromLatin1(f.name)] = firstMarks(doc, marks);
    }
    // One run converts all the files. The profile in the temporary directory keeps it apart from a
    // LibreOffice the user may have open, which would otherwise take over the call.
    runTool(soffice,
            QStringList{QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                        QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                        QStringLiteral("--outdir"), dir.path()} +
                files,
            600000);
    for (const auto& [name, marks] : expected) {
        SCOPED_TRACE(name.toStdString());
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(pdfInfoField(runTool(QStringLiteral("pdfinfo"), {pdf}), "Pages"), std::to_string(marks.size()));
        for (std::size_t p = 0; p < marks.size(); ++p)
            EXPECT_EQ(firstMarkOnPage(pdf, static_cast<int>(p) + 1), marks[p]) << "page " << p + 1;
        // The period's captions on one line each, not broken in their narrow cells.
        for (const char16_t* second : {u"од:", u"до:"}) {
            // Дата stands twice on the first page, once for each caption, and pdftotext gives its
            // words one by one. A caption is unbroken if its second word lies within a point of
            // the height of either Дата; on a line of its own it would stand lower.
            const std::vector<double> data = wordTops(pdf, 1, QStringLiteral("Дата"));
            const std::vector<double> rest = wordTops(pdf, 1, QString::fromUtf16(second));
            ASSERT_EQ(data.size(), 2u);
            ASSERT_EQ(rest.size(), 1u);
            EXPECT_TRUE(std::abs(data[0] - rest[0]) < 1 || std::abs(data[1] - rest[0]) < 1)
                << QString::fromUtf16(second).toStdString() << " not beside Дата";
        }
    }
}

} // namespace
