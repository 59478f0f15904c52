/*
 * Writes small made-up pages with writePdf and inspects the result from outside, with pdfinfo,
 * pdffonts and pdftotext, rather than by looking into the PDF's bytes. The fixture writes a fresh
 * three-page form before each of its tests, and these check the document's properties, its texts
 * and where the words stand. The tests without the fixture build their own pages, for a device
 * that fails and for a text much too long for its cell. Expected positions are worked out from the
 * cell sizes given in pages(), so the two have to change together.
 */
#include "reportdoc/pdfwriter.h"

#include "failingdevice.h"
#include "tools.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reportdoc;

namespace {

Cell cell(std::string text, double left, double top, double width, double height, HAlign h, VAlign v,
          std::optional<Font> font = std::nullopt) {
    Cell c;
    // The text doubles as the name. This copy has to come before the text is moved away further
    // down.
    c.name = text;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.text = std::move(text);
    c.halign = h;
    c.valign = v;
    c.font = std::move(font);
    c.frame = Frame{true, true, true, true};
    return c;
}

// Page n carries "STRANA n" (СТРАНА in MAC C); the first page also the alignment cells.
std::vector<Page> pages(int count) {
    std::vector<Page> result;
    for (int n = 1; n <= count; ++n) {
        Page p;
        p.marginLeft = 10;
        p.marginTop = 5;
        // Cells without a font of their own take this one. Its texts are typed in Latin letters
        // and expected back in Cyrillic: STRANA as СТРАНА.
        p.defaultFont = Font{"maC C Swiss", -13, false};
        p.cells.push_back(cell("STRANA " + std::to_string(n), 0, 0, 200, 18.9, HAlign::Left, VAlign::Top));
        if (n == 1) {
            p.cells.push_back(cell("LEVO", 100, 100, 200, 60, HAlign::Left, VAlign::Top));
            p.cells.push_back(cell("SREDINA", 300, 100, 200, 60, HAlign::Center, VAlign::Center));
            p.cells.push_back(
                cell("DESNO", 500, 100, 200, 60, HAlign::Right, VAlign::Bottom, Font{"MAC C Times", -16, true}));
            // In Arial the brackets and braces must come out as they stand. The same kind of
            // characters in the next cell, which takes the page's MAC C font, are letters: "[{]"
            // is expected as ШшЌ.
            p.cells.push_back(
                cell("[A00] {x}", 0, 200, 300, 18.9, HAlign::Left, VAlign::Top, Font{"Arial", -13, false}));
            p.cells.push_back(cell("[{]", 0, 220, 300, 18.9, HAlign::Left, VAlign::Top));
        }
        result.push_back(p);
    }
    return result;
}

// A word and its box as pdftotext reports them: in points, measured from the top left corner of
// the sheet, with y growing downwards.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

// The page counts from 1 and is given as both the first and the last page, so that only its words
// come back. The pattern takes coordinates without a sign, so a word that begins left of the sheet
// or above it is not found. HTML entities in a text are left undecoded.
std::vector<Word> words(const QString& pdf, int page) {
    const QString html =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                              QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    static const QRegularExpression pattern(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Word> result;
    for (auto it = pattern.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The text is the fifth group of the pattern but the first member of Word.
        result.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                          m.captured(4).toDouble()});
    }
    return result;
}

class PdfWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_pdf = m_dir.filePath(QStringLiteral("form.pdf"));
        // A local file, so that it is closed, with its bytes on disk, before a test hands the path
        // to a tool. If an assertion here fails, the test body does not run.
        QFile file(m_pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const ExportInfo info{QString::fromUtf16(u"Извештај"), QDateTime(QDate(2024, 4, 1), QTime(9, 30), Qt::UTC)};
        const WriteResult result = writePdf(pages(3), file, info);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
    }
    // Deletes the directory and the PDF in it when the test ends.
    QTemporaryDir m_dir;
    QString m_pdf;
};

} // namespace

TEST_F(PdfWriterTest, HasOneA4LandscapePagePerTemplatePageAndNamesThisProgram) {
    const QString info = runTool(QStringLiteral("pdfinfo"), {m_pdf});
    EXPECT_EQ(pdfInfoField(info, "Pages"), "3");
    EXPECT_EQ(pdfInfoField(info, "Page size"), "842 x 595 pts (A4)");
    EXPECT_EQ(pdfInfoField(info, "Author"), "izvestai");
    EXPECT_EQ(pdfInfoField(info, "Creator"), "izvestai");
    EXPECT_EQ(pdfInfoField(info, "Title"), "Извештај");
    EXPECT_NE(pdfInfoField(info, "CreationDate").find("2024"), std::string::npos);

    // pdffonts prints two heading lines before the fonts, so more than two lines means that at
    // least one font is listed.
    const QStringList fonts = runTool(QStringLiteral("pdffonts"), {m_pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(fonts.size(), 2);
    for (qsizetype i = 2; i < fonts.size(); ++i) {
        const QStringList columns = fonts[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 6);
        // Counted from the end because a font type such as "CID TrueType" holds a space and shifts
        // the columns from the left. The last five are embedded, subset, Unicode map and the two
        // numbers of the object.
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << "embedded: " << fonts[i].toStdString();
    }
}

TEST_F(PdfWriterTest, TextsExtractAsThePreviewShowsThem) {
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), m_pdf, QStringLiteral("-")});
    // A form feed ends each page, so three pages give four pieces with an empty one at the end;
    // page n is piece n - 1.
    const QStringList pagesText = text.split(QLatin1Char('\f'));
    ASSERT_GE(pagesText.size(), 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(pagesText[n - 1].contains(QString::fromUtf16(u"СТРАНА ") + QString::number(n))) << n;
    for (const char16_t* expected : {u"ЛЕВО", u"СРЕДИНА", u"ДЕСНО", u"[A00] {x}", u"ШшЌ"})
        EXPECT_TRUE(pagesText[0].contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString();
}

// Each text stands inside its cell, on the side its alignment gives; the cell is placed on
// the sheet by the page's margins (10 mm left, 5 mm top) and its position in 1/96 inch.
TEST_F(PdfWriterTest, TextsStandInTheirCells) {
    const double pointsPerUnit = 72.0 / 96.0;
    const double pointsPerMm = 72.0 / 25.4;
    struct Row {
        const char16_t* word;
        double left, top;
        HAlign h;
        VAlign v;
    } rows[] = {
        {u"ЛЕВО", 100, 100, HAlign::Left, VAlign::Top},
        {u"СРЕДИНА", 300, 100, HAlign::Center, VAlign::Center},
        {u"ДЕСНО", 500, 100, HAlign::Right, VAlign::Bottom},
    };
    const std::vector<Word> found = words(m_pdf, 1);
    for (const Row& r : rows) {
        const QString wanted = QString::fromUtf16(r.word);
        const auto w = std::find_if(found.begin(), found.end(), [&](const Word& x) { return x.text == wanted; });
        ASSERT_NE(w, found.end()) << wanted.toStdString();
        // For ЛЕВО the left edge is 10 * 72 / 25.4 + 100 * 0.75 = 28.35 + 75 = 103.35 points and
        // the top is 14.17 + 75 = 89.17. The cell is 200 by 60 units, that is 150 by 45 points, so
        // it ends at 253.35 and 134.17.
        const double x0 = 10 * pointsPerMm + r.left * pointsPerUnit;
        const double y0 = 5 * pointsPerMm + r.top * pointsPerUnit;
        const double x1 = x0 + 200 * pointsPerUnit;
        const double y1 = y0 + 60 * pointsPerUnit;
        EXPECT_GE(w->xMin, x0);
        EXPECT_LE(w->xMax, x1);
        EXPECT_GE(w->yMin, y0 - 1) << "font boxes reach a little above the glyphs";
        EXPECT_LE(w->yMax, y1 + 1);
        // The words are much shorter than their cells, so a gap below 4 points leaves room for a
        // little padding but not for another alignment.
        switch (r.h) {
        case HAlign::Left:
            EXPECT_LT(w->xMin - x0, 4) << wanted.toStdString();
            break;
        case HAlign::Center:
            EXPECT_NEAR((w->xMin + w->xMax) / 2, (x0 + x1) / 2, 1) << wanted.toStdString();
            break;
        case HAlign::Right:
            EXPECT_LT(x1 - w->xMax, 4) << wanted.toStdString();
            break;
        }
        switch (r.v) {
        case VAlign::Top:
            EXPECT_LT(w->yMin - y0, 4) << wanted.toStdString();
            break;
        case VAlign::Center:
            EXPECT_NEAR((w->yMin + w->yMax) / 2, (y0 + y1) / 2, 2) << wanted.toStdString();
            break;
        case VAlign::Bottom:
            EXPECT_LT(y1 - w->yMax, 4) << wanted.toStdString();
            break;
        }
    }
}

TEST(PdfWriter, ADeviceFailingPartWayGivesFalse) {
    for (const qint64 capacity : {qint64(0), qint64(1000)}) {
        FailingDevice device(capacity);
        const WriteResult result = writePdf(pages(2), device, {});
        EXPECT_FALSE(result.ok) << capacity;
        EXPECT_FALSE(result.message.isEmpty());
    }
}

// A text far too long for its cell is cut off where the cell ends, and what lies beyond is not
// drawn at all: the lines a page puts out are bounded by the room of its cells, not by the
// length of their texts.
TEST(PdfWriter, AClippedTextPutsOutOnlyTheLinesItsCellShows) {
    Page page;
    page.defaultFont = Font{"Arial", -13, false};
    std::string text;
    // The words run from w10001 to w12000, six characters each, so that they are equally wide and
    // no two fit side by side in a cell of 30 units. With their spaces they come to 14,000
    // characters.
    for (int n = 1; n <= 2000; ++n)
        text += "w" + std::to_string(10000 + n) + " ";
    page.cells.push_back(cell(text, 0, 0, 30, 40, HAlign::Left, VAlign::Top));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("clipped.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(writePdf({page}, file, {}).ok);
    // pdftotext opens the file by its path, so what QFile still holds in its buffer has to be
    // written out first.
    file.close();
    const std::vector<Word> found = words(pdf, 1);
    // One word a line, a few lines to the cell; the first of them is drawn.
    EXPECT_LT(found.size(), 10U);
    EXPECT_TRUE(
        std::any_of(found.begin(), found.end(), [](const Word& w) { return w.text == QStringLiteral("w10001"); }));
}
