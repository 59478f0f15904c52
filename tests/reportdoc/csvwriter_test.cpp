#include "reportdoc/csvwriter.h"

#include "failingdevice.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace reportdoc;

namespace {

Cell at(double left, double top, std::string text, std::optional<Font> font = std::nullopt) {
    Cell c;
    c.left = left;
    c.top = top;
    c.width = 40;
    c.height = 18.9;
    c.text = std::move(text);
    c.font = std::move(font);
    return c;
}

// Page 1 draws in MAC C, page 2 in Arial. Cells are listed out of their reading order.
std::vector<Page> sample() {
    Page p1;
    p1.defaultFont = Font{"maC C Swiss", -13, false};
    p1.cells = {
        at(100, 10, "Grad;Selo"),   at(0, 10.4, "Data od:"), // a fraction of a unit lower: still the same line
        at(200, 30, "dva\nreda"),   at(0, 30, ""),
        at(50, 30, "Rekov \"da\""), at(10, 50, "[A00]\xE8", Font{"Arial", -13, false}),
    };
    Page p2;
    p2.cells = {at(40, 0, "-"), at(0, 0, "5")};
    return {p1, p2};
}

} // namespace

TEST(CsvWriter, WritesEachEncodingByteForByte) {
    struct Row {
        const char* what;
        CsvEncoding encoding;
        std::string expected;
    } rows[] = {
        {"UTF-8 with BOM, as the preview shows it", CsvEncoding::Utf8WithBom,
         "\xEF\xBB\xBF"
         "Дата од:;\"Град;Село\"\r\n"
         ";\"Реков \"\"да\"\"\";\"два\nреда\"\r\n"
         "[A00]è\r\n"
         "5;-\r\n"},
        // è has no place in the Cyrillic code page.
        {"Windows-1251", CsvEncoding::Windows1251,
         "\xC4\xE0\xF2\xE0 \xEE\xE4:;\"\xC3\xF0\xE0\xE4;\xD1\xE5\xEB\xEE\"\r\n"
         ";\"\xD0\xE5\xEA\xEE\xE2 \"\"\xE4\xE0\"\"\";\"\xE4\xE2\xE0\n\xF0\xE5\xE4\xE0\"\r\n"
         "[A00]?\r\n"
         "5;-\r\n"},
        {"as stored", CsvEncoding::AsStored,
         "Data od:;\"Grad;Selo\"\r\n"
         ";\"Rekov \"\"da\"\"\";\"dva\nreda\"\r\n"
         "[A00]\xE8\r\n"
         "5;-\r\n"},
    };
    for (const Row& r : rows) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const WriteResult result = writeCsv(sample(), buffer, r.encoding);
        EXPECT_TRUE(result.ok) << r.what;
        EXPECT_EQ(buffer.data().toStdString(), r.expected) << r.what;
    }
}

// The title band as the general-medicine morbidity form places it: the doctor's name stands a
// little above its label and the settlement a little below; the institution a little below the
// period's first day; the title starts lower than "Data do:" but on a line of its own.
TEST(CsvWriter, HeaderTextsOfOnePrintedLineShareALineLabelFirst) {
    auto cell = [](double left, double top, double height, std::string text) {
        Cell c = at(left, top, std::move(text));
        c.height = height;
        return c;
    };
    Page band;
    band.defaultFont = Font{"Arial", -13, false};
    band.cells = {
        cell(0, 0, 26.46, "Data od:"),      cell(64.25, 0, 26.46, "01.07.2026"),
        cell(0, 26.46, 26.46, "Data do:"),  cell(64.25, 26.46, 26.46, "30.09.2026"),
        cell(566.93, 3.78, 18.9, "PZU:"),   cell(604.72, 3.78, 18.9, "PZU Zdravje"),
        cell(187.09, 34.02, 37.8, "TITLE"), cell(1.26, 73.07, 26.46, "Lekar:"),
        cell(66.77, 70.55, 26.46, "Petrovska Marija"), cell(944.88, 75.59, 18.9, "Grad"),
    };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeCsv({band}, buffer, CsvEncoding::AsStored).ok);
    EXPECT_EQ(buffer.data().toStdString(), "Data od:;01.07.2026;PZU:;PZU Zdravje\r\n"
                                           "Data do:;30.09.2026\r\n"
                                           "TITLE\r\n"
                                           "Lekar:;Petrovska Marija;Grad\r\n");
}
