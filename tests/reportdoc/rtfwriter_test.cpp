#include "reportdoc/rtfwriter.h"

#include "tools.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reportdoc;

namespace {

Cell cell(std::string name, double left, double top, double width, double height, std::string text,
          std::optional<Font> font = std::nullopt) {
    Cell c;
    c.name = std::move(name);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.text = std::move(text);
    c.font = std::move(font);
    c.frame = Frame{true, true, true, true};
    return c;
}

// A cell name of a letter and a number. A string on the left: GCC 12 at -O3 warns falsely
// (-Wrestrict) on a one-letter literal + temporary string.
std::string named(const char* letter, int number) { return std::string(letter).append(std::to_string(number)); }

// Three pages like the morbidity forms: a title band on the first, a table down to the bottom
// margin on every page, and other margins on the last.
std::vector<Page> form() {
    std::vector<Page> pages;
    for (int p = 1; p <= 3; ++p) {
        Page page;
        page.name = "Page" + std::to_string(p);
        page.defaultFont = Font{"maC C Swiss", -13, false};
        double top = 0;
        if (p == 1) {
            Cell title = cell("title", 187.09, 34.02, 710.55, 37.8, "OP[TA MEDICINA", Font{"MAC C Swiss", -16, true});
            title.frame = {};
            title.inTitleBand = true;
            title.halign = HAlign::Center;
            page.cells.push_back(title);
            // overlaps the title by two units, as on the forms
            page.cells.push_back(cell("datado", 64.25, 26.46, 124.72, 26.46, "31.03.2024"));
            page.cells.push_back(cell("label", 0, 100, 300, 18.9, "[A00] {x} \\", Font{"Arial", -13, false}));
            top = 120;
        }
        // Rows of 18.9 fill the 755.91 units of the printable height to 756, as on the forms.
        for (int r = 0; top + 18.9 <= 756.1; ++r) {
            const double h = 18.9;
            page.cells.push_back(cell(named("n", p * 1000 + r), 0, top, 37.8, h, std::to_string(r + 1)));
            page.cells.push_back(cell(named("l", p * 1000 + r), 37.8, top, 306.14, h, "Zaboluvawa"));
            for (int k = 0; k < 16; ++k) {
                page.cells.push_back(cell(named("m", p * 1000 + r) + "_" + std::to_string(k),
                                          476.22 + k * 37.8, top, 37.8, h, k % 2 ? "-" : "12"));
            }
            top += h;
        }
        if (p == 3) {
            page.marginLeft = 10;
            page.marginRight = 12;
        }
        pages.push_back(page);
    }
    return pages;
}

std::string rtfOf(const std::vector<Page>& pages) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const ExportInfo info{QString::fromUtf16(u"Извештај {1}"), QDateTime(QDate(2024, 4, 1), QTime(9, 30))};
    EXPECT_TRUE(writeRtf(pages, buffer, info).ok);
    return buffer.data().toStdString();
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(RtfWriter, WritesLandscapePagesWithTheirMarginsAndEscapedTexts) {
    const std::string rtf = rtfOf(form());
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("\\paperw16838\\paperh11906\\landscape"), std::string::npos);
    EXPECT_EQ(count(rtf, "\\lndscpsxn\\pgwsxn16838\\pghsxn11906"), 2) << "the third page starts a section";
    EXPECT_EQ(count(rtf, "\\page\\par"), 1);
    EXPECT_EQ(count(rtf, "\\sect\n"), 1);
    EXPECT_NE(rtf.find("\\marglsxn567\\margrsxn680"), std::string::npos) << "10 and 12 mm on the third page";
    EXPECT_NE(rtf.find("{\\author izvestai}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\*\\generator izvestai;}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\creatim\\yr2024\\mo4\\dy1\\hr9\\min30}"), std::string::npos);
    // MAC C cells in Cyrillic: "OP[TA" is ОПШТА.
    EXPECT_NE(rtf.find("\\u1054?\\u1055?\\u1064?\\u1058?\\u1040? "), std::string::npos);
    EXPECT_NE(rtf.find("{\\title \\u1048?\\u1079?\\u1074?\\u1077?\\u1096?\\u1090?\\u1072?\\u1112? \\{1\\}}"),
              std::string::npos)
        << "the title is given as it reads, in any script";
    EXPECT_NE(rtf.find("[A00] \\{x\\} \\\\}\\cell"), std::string::npos)
        << "other faces literally, RTF specials escaped";
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is 7-bit";
}

// A word processor opens the file with one page per template page and the texts in Cyrillic.
TEST(RtfWriter, OpensInAWordProcessorAsTheSamePages) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: apt-get install libreoffice-writer";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("form.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(rtfOf(form())));
    file.close();
    runTool(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
             QStringLiteral("--outdir"), dir.path(), file.fileName()},
            300000);
    const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_EQ(pdfInfoField(info, "Pages"), "3");
    EXPECT_EQ(pdfInfoField(info, "Page size").rfind("841.89 x 595.3", 0), 0u) << pdfInfoField(info, "Page size");
    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"ОПШТА МЕДИЦИНА")));
    EXPECT_TRUE(text.contains(QStringLiteral("[A00] {x} \\")));
}

// Cells whose edges never line up make a grid of (2n+1) x (2n+1) slots. A page past the
// writer's limit (here 65,537 grid lines each way, whose product does not fit in 32 bits) is
// refused with a message; one of a thousand such cells is still written.
TEST(RtfWriter, RefusesAPageWhoseGridIsTooLarge) {
    const struct {
        const char* what;
        int cells;
        bool written;
    } rows[] = {
        {"a thousand scattered cells", 1000, true},
        {"a grid of 65,537 lines each way", 32768, false},
    };
    for (const auto& row : rows) {
        Page page;
        for (int i = 0; i < row.cells; ++i)
            page.cells.push_back(cell(named("c", i), i * 3.0, i * 3.0, 1.5, 1.5, "1"));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const WriteResult result = writeRtf({page}, buffer, ExportInfo{});
        EXPECT_EQ(result.ok, row.written) << row.what;
        EXPECT_EQ(result.message.isEmpty(), row.written) << row.what;
    }
}
