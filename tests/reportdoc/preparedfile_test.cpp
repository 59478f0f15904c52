/*
 * Saves a sample report to memory with savePrepared and reads it back with loadPrepared, first
 * unchanged and then with something spoiled. The unchanged report must come back equal, with or
 * without its account. The spoiled ones are made from the saved JSON, either by replacing bytes or
 * by editing the parsed object and writing it out again, and must give no document but a message.
 * The limits are tried on single values, on the number of cells and pages, on what one page
 * carries as a whole and on the size of the file.
 */
#include "reportdoc/preparedfile.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

#include <gtest/gtest.h>

using namespace reportdoc;

namespace {

// The tests below lean on this content. They replace pieces of its JSON by their exact text, such
// as the "-" of the second cell, and they reach for cells and pages by index: title then count on
// the first page, and a second page with two cells. A change here can make those edits miss.
PreparedDocument sample() {
    Page p1;
    p1.name = "Page1";
    p1.marginLeft = 10;
    p1.marginRight = 12.5;
    p1.defaultFont = Font{"maC C Swiss", -13, false};
    p1.titleBandHeight = 98.27;
    Cell title;
    title.name = "title";
    title.left = 187.09;
    title.top = 34.02;
    title.width = 710.55;
    title.height = 37.8;
    // A line break, a byte above 127 and a control character, which have to survive being saved as
    // JSON.
    title.text = "UTVRDENI ZABOLUVAWA [{}]\nvtor red \xE8\x01";
    title.font = Font{"MAC C Swiss", -16, true};
    title.halign = HAlign::Center;
    title.valign = VAlign::Bottom;
    title.inTitleBand = true;
    Cell count;
    count.name = "Memo70";
    count.left = 476.22 + 0.1 + 0.2; // a value with no short decimal form
    count.top = 196.54;
    count.width = 37.8;
    count.height = 18.9;
    count.text = "-";
    count.frame = Frame{true, false, true, true};
    count.halign = HAlign::Right;
    count.valign = VAlign::Center;
    p1.cells = {title, count};
    Page p2;
    p2.name = "Page2";
    Cell institution;
    institution.name = "pzu";
    institution.text = "PZU \xD0\x97\xD0\xB4\xD1\x80"; // database text: Latin letters, then Cyrillic
    // The bytes alone do not tell how they are to be read, so the encoding has to be saved with
    // the cell; the other cells keep the default.
    institution.encoding = TextEncoding::Utf8;
    // The first cell has nothing set, so the defaults go through saving and loading too.
    p2.cells = {Cell{}, institution};
    return PreparedDocument{"frxDeca", {p1, p2}};
}

// The same report with the account of its run, as the preview keeps it beside the form.
PreparedDocument sampleWithAccount() {
    // The last string of the account is empty and has to come back as an entry of its own.
    PreparedDocument d = sample();
    d.account = PreparedAccount{"\xD0\xA8\xD1\x82\xD0\xBE \xD1\x81\xD0\xB5", // "Што се" in UTF-8
                                {{"Visits read", "12389"}, {"Visits counted", "12001"}},
                                {"388 visits are of patients in no age band.", ""}};
    return d;
}

// EXPECT_TRUE and not ASSERT_TRUE, since a fatal assertion cannot stand in a function that returns
// a value. If saving fails, the test is marked as failed and goes on with whatever bytes were
// written.
QByteArray saved(const PreparedDocument& d) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(savePrepared(d, buffer).ok);
    return buffer.data();
}

// Taken by value because QBuffer works directly on the array it is pointed at and needs one it may
// change. The copy lives as long as the buffer.
LoadResult load(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return loadPrepared(buffer);
}

} // namespace

TEST(PreparedFile, LoadsWhatWasSaved) {
    for (const PreparedDocument& d : {sample(), sampleWithAccount()}) {
        const LoadResult loaded = load(saved(d));
        ASSERT_TRUE(loaded.document.has_value()) << loaded.message.toStdString();
        EXPECT_EQ(*loaded.document, d) << (d.account ? "with its account" : "without an account");
    }
}

// A file written before reports kept their account has no "account" member: it opens without
// one, and a file with one keeps the member an earlier program passes over.
TEST(PreparedFile, AFileWithoutAnAccountOpensWithoutOne) {
    QJsonObject root = QJsonDocument::fromJson(saved(sampleWithAccount())).object();
    ASSERT_TRUE(root.contains(QStringLiteral("account")));
    root.remove(QStringLiteral("account"));
    const LoadResult loaded = load(QJsonDocument(root).toJson());
    ASSERT_TRUE(loaded.document.has_value()) << loaded.message.toStdString();
    EXPECT_EQ(loaded.document->pages, sample().pages);
    EXPECT_FALSE(loaded.document->account.has_value());
}

TEST(PreparedFile, RefusesOtherFilesWithAMessage) {
    // Each spoiled file is a good one with one pattern replaced. The patterns hold no space after
    // the colon, so they count on compact JSON. A pattern that is not found leaves the bytes as
    // they were; the file then loads, and its row fails.
    const QByteArray good = saved(sample());
    QByteArray otherVersion = good;
    otherVersion.replace("\"version\":1", "\"version\":2");
    // The JSON escape stands for a character above 255, which does not fit in one byte.
    QByteArray wideText = good;
    wideText.replace("\"text\":\"-\"", "\"text\":\"\\u0416\"");
    // Only the second cell is aligned to the right, which is saved as 2, so this touches that cell
    // alone.
    QByteArray badAlignment = good;
    badAlignment.replace("\"halign\":2", "\"halign\":7");
    // This renames the key on both pages, since replace changes every occurrence.
    QByteArray noCells = good;
    noCells.replace("\"cells\"", "\"cellz\"");
    QByteArray halfFigure = saved(sampleWithAccount());
    halfFigure.replace("[\"Visits read\",\"12389\"]", "[\"Visits read\"]");
    // Tells at once when the pattern has missed, instead of leaving a row that loads for no
    // visible reason.
    ASSERT_NE(halfFigure, saved(sampleWithAccount()));
    struct Row {
        const char* what;
        QByteArray bytes;
    } rows[] = {
        {"empty", QByteArray()},
        {"not JSON", QByteArray("{\\rtf1 }")},
        {"other JSON", QByteArray("{\"pages\":[]}")},
        {"cut short", good.left(good.size() / 2)},
        {"a later version", otherVersion},
        {"a text that is not 8-bit", wideText},
        {"an alignment out of range", badAlignment},
        {"a page without cells", noCells},
        {"an account's figure without its number", halfFigure},
    };
    for (const Row& r : rows) {
        const LoadResult loaded = load(r.bytes);
        EXPECT_FALSE(loaded.document.has_value()) << r.what;
        EXPECT_FALSE(loaded.message.isEmpty()) << r.what;
    }
}

namespace {

// A crafted or damaged file is refused before it asks for more than a form ever needs: every
// value here is far beyond any form, and each row changes one thing in a good file.
using Edit = std::function<void(QJsonObject& root)>;

Edit onFirstPage(std::function<void(QJsonObject& page)> edit) {
    // The JSON getters return copies, so the edited page has to go back into the array and the
    // array back into the root, or the change is lost. The edit is captured by value because the
    // returned function runs after this one has ended.
    return [=](QJsonObject& root) {
        QJsonArray pages = root.value(QStringLiteral("pages")).toArray();
        QJsonObject page = pages[0].toObject();
        edit(page);
        pages[0] = page;
        root.insert(QStringLiteral("pages"), pages);
    };
}

// The second cell of the first page gets another value for one key.
Edit cellValue(const char* key, QJsonValue value) {
    // The key is captured as a bare pointer, so it must outlive the edit; the rows pass string
    // literals.
    return onFirstPage([=](QJsonObject& page) {
        QJsonArray cells = page.value(QStringLiteral("cells")).toArray();
        QJsonObject cell = cells[1].toObject();
        // Inserting under a key that exists replaces its value, so the cell's other members stay
        // good.
        cell.insert(QLatin1String(key), value);
        cells[1] = cell;
        page.insert(QStringLiteral("cells"), cells);
    });
}

Edit pageValue(const char* key, QJsonValue value) {
    return onFirstPage([=](QJsonObject& page) { page.insert(QLatin1String(key), value); });
}

// Copies of a good cell or page, each of them loadable on its own.
QJsonArray copies(const QJsonObject& item, int count, bool renamed) {
    QJsonArray all;
    for (int i = 0; i < count; ++i) {
        QJsonObject copy = item;
        // Cells of one page need different names, or the page could be refused for its twins and
        // not for their number. Copied pages keep their one name.
        if (renamed)
            copy.insert(QStringLiteral("name"), QStringLiteral("c%1").arg(i));
        all.append(copy);
    }
    return all;
}

} // namespace

TEST(PreparedFile, RefusesSizesBeyondAnyForm) {
    const QJsonObject good = QJsonDocument::fromJson(saved(sample())).object();
    const struct Row {
        const char* what;
        Edit edit;
    } rows[] = {
        {"a cell far to the right", cellValue("left", 1e7)},
        {"a cell far above", cellValue("top", -1e7)},
        {"a negative width", cellValue("width", -1)},
        {"a height of kilometres", cellValue("height", 1e9)},
        {"a text of 100,000 bytes", cellValue("text", QString(100000, QLatin1Char('x')))},
        {"a face of a huge size", cellValue("font", QJsonObject{{QStringLiteral("face"), QStringLiteral("Arial")},
                                                                {QStringLiteral("height"), -100000},
                                                                {QStringLiteral("bold"), false}})},
        {"margins wider than the sheet", pageValue("margins", QJsonArray{200, 200, 5, 5})},
        {"a negative margin", pageValue("margins", QJsonArray{5, 5, -1, 5})},
        {"a title band of kilometres", pageValue("titleBandHeight", 1e9)},
        {"two cells of one name in other letter case",
         onFirstPage([](QJsonObject& page) {
             // The twin of "title" differs from it in letter case alone, so it is caught only if
             // names are compared without regard to case.
             QJsonArray cells = page.value(QStringLiteral("cells")).toArray();
             QJsonObject twin = cells[0].toObject();
             twin.insert(QStringLiteral("name"), QStringLiteral("TITLE"));
             cells.append(twin);
             page.insert(QStringLiteral("cells"), cells);
         })},
        {"20,001 cells on a page",
         onFirstPage([](QJsonObject& page) {
             const QJsonObject cell = page.value(QStringLiteral("cells")).toArray()[1].toObject();
             page.insert(QStringLiteral("cells"), copies(cell, 20001, true));
         })},
        {"1,001 pages",
         [](QJsonObject& root) {
             // The second page has just two cells, so 1,001 copies make 2,002 cells: many pages,
             // but little on each.
             const QJsonObject page = root.value(QStringLiteral("pages")).toArray()[1].toObject();
             root.insert(QStringLiteral("pages"), copies(page, 1001, false));
         }},
    };
    for (const Row& r : rows) {
        // A copy for each row. QJsonObject shares its data until one side changes, so the edit
        // leaves the good object whole for the next row.
        QJsonObject root = good;
        r.edit(root);
        const LoadResult loaded = load(QJsonDocument(root).toJson(QJsonDocument::Compact));
        EXPECT_FALSE(loaded.document.has_value()) << r.what;
        EXPECT_FALSE(loaded.message.isEmpty()) << r.what;
    }
}

// A page whose every cell is within the limits of a cell, but which carries far more than any
// form: it would take seconds to paint, every time the preview shows it.
TEST(PreparedFile, RefusesAPageThatCarriesMoreThanAnyForm) {
    const QJsonObject good = QJsonDocument::fromJson(saved(sample())).object();
    const QJsonObject firstPage = good.value(QStringLiteral("pages")).toArray()[0].toObject();
    const QJsonObject count = firstPage.value(QStringLiteral("cells")).toArray()[1].toObject();
    auto cellsOnSecondPage = [&](int number, QJsonObject cell) {
        // The returned function outlives this call, so it captures the number and the cell by
        // value. It replaces all cells of the second page and leaves the first one good, which is
        // why the expected messages speak of page 2.
        return [=](QJsonObject& root) {
            QJsonArray pages = root.value(QStringLiteral("pages")).toArray();
            QJsonObject page = pages[1].toObject();
            page.insert(QStringLiteral("cells"), copies(cell, number, true));
            pages[1] = page;
            root.insert(QStringLiteral("pages"), pages);
        };
    };
    QJsonObject longText = count;
    longText.insert(QStringLiteral("text"), QString(65000, QLatin1Char('x')));
    QJsonObject pageSized = count;
    // 1000 by 700 units, at 96 to the inch, are about 265 by 185 mm and fit on an A4 sheet lying
    // on its side. Framed all round, each has 3,400 units of line, and 400 of them have 1,360,000.
    pageSized.insert(QStringLiteral("left"), 0);
    pageSized.insert(QStringLiteral("top"), 0);
    pageSized.insert(QStringLiteral("width"), 1000);
    pageSized.insert(QStringLiteral("height"), 700);
    pageSized.insert(QStringLiteral("frame"), QStringLiteral("LRTB"));
    const struct Row {
        const char* what;
        Edit edit;
        const char* told; // what the message says of the page
    } rows[] = {
        // 13 MB, every text of 65,000 bytes within the limit of a text.
        {"200 texts of 65,000 bytes", cellsOnSecondPage(200, longText), "page 2 carries more text than any form"},
        {"400 framed cells the size of the sheet", cellsOnSecondPage(400, pageSized),
         "page 2 draws more lines than any form"},
        {"4,001 cells", cellsOnSecondPage(4001, count), "page 2 has more cells than any form"},
    };
    for (const Row& r : rows) {
        QJsonObject root = good;
        r.edit(root);
        const LoadResult loaded = load(QJsonDocument(root).toJson(QJsonDocument::Compact));
        // The wording is checked as well as the refusal, so a page turned away by a different
        // limit does not pass for this one.
        EXPECT_FALSE(loaded.document.has_value()) << r.what;
        EXPECT_TRUE(loaded.message.contains(QLatin1String(r.told))) << r.what << ": " << loaded.message.toStdString();
    }
}

TEST(PreparedFile, RefusesAFileLargerThanAnyReport) {
    // Well-formed JSON whose size alone gives it away: a name of 65 MB.
    QByteArray bytes = saved(sample());
    // Only the name of the report grows. The pages stay as saved, so no limit on a cell or a page
    // can be the reason for the refusal.
    bytes.replace("\"name\":\"frxDeca\"", "\"name\":\"" + QByteArray(65 * 1024 * 1024, 'x') + "\"");
    const LoadResult loaded = load(bytes);
    EXPECT_FALSE(loaded.document.has_value());
    EXPECT_FALSE(loaded.message.isEmpty());
}
