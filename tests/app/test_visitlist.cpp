/*
 * Checks the lists behind a form's cell and behind the data check: how they are shown, sorted,
 * searched, saved, printed and remembered. Rows of values, or records turned into rows by
 * VisitLists, are packed into a CompactList, which a VisitListWindow shows through its model.
 * Sorting and searching work on vectors of row numbers, and the saved or printed list follows such
 * a vector, so the order of the packed rows stays as read. Several tests build the same lines a
 * second, plain way and compare the two. Window sizes and the export folder are remembered outside
 * the windows, so the tests that depend on them first clear or set them.
 */
#include "app/audit/visitlists.h"
#include "app/audit/visitlistxlsx.h"
#include "app/explain/listprint.h"
#include "app/explain/visitlistmodel.h"
#include "app/explain/visitlistwindow.h"
#include "app/shared/dates.h"
#include "app/shared/exportfolder.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <QPointer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

using app::audit::CompactList;
using app::audit::VisitLists;
using app::audit::VisitTable;
using app::explain::VisitListWindow;

// Read as bytes, so that the mark at the start of the file and the "\r\n" line ends are compared
// exactly. A file that cannot be opened gives an empty text.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The position of a row in the table becomes its row number in the list, which the tests of
// sorting and matching rely on.
std::shared_ptr<CompactList> listOf(const VisitTable& table) {
    auto list = std::make_shared<CompactList>(table.headers);
    for (const QVariantList& row : table.rows)
        list->append(row);
    return list;
}

// Three visits whose texts sort differently from their days and numbers.
std::shared_ptr<CompactList> visits() {
    // Each column catches one mistake. As texts the Row values would come as 10, 100, 9, and the
    // days run from newest to oldest. Two of the names hold a semicolon or quotation marks, which
    // a CSV file must quote.
    return listOf(
        {{QStringLiteral("Date"), QStringLiteral("Personal number"), QStringLiteral("Name"), QStringLiteral("Row")},
         {
             {QDate(2024, 2, 1), QStringLiteral("0101990450001"), QStringLiteral("Petrova; Ana"), 10},
             {QDate(2024, 1, 15), QStringLiteral("0202990450002"), QStringLiteral("Nikolov \"Goce\""), 9},
             {QDate(2023, 12, 3), QStringLiteral("0303990450003"), QStringLiteral("Petrovski Ilija"), 100},
         }});
}

// Joins the values of the given column for the rows now shown, in the order shown. Days are
// written year first, so the result does not depend on how the window writes them.
QString firstColumn(const VisitListWindow& window, int column) {
    QStringList texts;
    for (const QVariantList& row : window.shownRows().rows)
        texts << (row[column].typeId() == QMetaType::QDate ? row[column].toDate().toString(Qt::ISODate)
                                                           : row[column].toString());
    return texts.join(u' ');
}

void clickHeader(const VisitListWindow& window, int column) {
    QHeaderView* header = window.view()->horizontalHeader();
    // Aims at the middle of the column's caption: a click near its edge would be taken as the
    // start of a change of width. The position is within the header's viewport, where the click is
    // sent.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

TEST(VisitList, SortsByDayAndNumberAndSearchesEveryColumn) {
    VisitListWindow window(QStringLiteral("row 6"), visits(), QStringLiteral("cell"));
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("row 6"));
    EXPECT_EQ(firstColumn(window, 0), QStringLiteral("2024-02-01 2024-01-15 2023-12-03")) << "the order given";
    // Days read as on the forms, whatever the computer's date format; the search finds them so.
    EXPECT_EQ(window.view()->model()->index(0, 0).data().toString(), QStringLiteral("01.02.2024"));

    clickHeader(window, 0);
    // The first click on a caption sorts upwards. By the days as shown the order would be
    // 01.02.2024, 03.12.2023, 15.01.2024, so this proves that the date itself is compared.
    EXPECT_EQ(firstColumn(window, 0), QStringLiteral("2023-12-03 2024-01-15 2024-02-01"));
    clickHeader(window, 3);
    EXPECT_EQ(firstColumn(window, 3), QStringLiteral("9 10 100"));

    // Case does not matter; the search looks at every column.
    QTest::keyClicks(window.searchField(), QStringLiteral("petrov"));
    // Finds Petrova and Petrovski but not Nikolov. The order by Row, 10 before 100, holds on in
    // the narrowed list.
    EXPECT_EQ(firstColumn(window, 1), QStringLiteral("0101990450001 0303990450003"));
    // Kept before the search is cleared, to see below that the footer changes when all rows are
    // back.
    const QString narrowed = window.statusLabel()->text();
    window.searchField()->clear();
    EXPECT_EQ(window.shownRows().rows.size(), 3u);
    EXPECT_NE(window.statusLabel()->text(), narrowed);
    QTest::keyClicks(window.searchField(), QStringLiteral("0202"));
    EXPECT_EQ(firstColumn(window, 2), QStringLiteral("Nikolov \"Goce\""));
    window.searchField()->clear();
    // A part of the day as the window writes it, not as the date is stored.
    QTest::keyClicks(window.searchField(), QStringLiteral("15.01."));
    EXPECT_EQ(firstColumn(window, 1), QStringLiteral("0202990450002"));
}

TEST(VisitList, SavesTheRowsAsShownWholeOrNotAtAll) {
    const izv::test::TempFolder temp("izvestai-visitlist-test");
    const fs::path dir = temp.path();
    VisitListWindow window(QStringLiteral("row 6"), visits(), QStringLiteral("cell"));
    clickHeader(window, 3);
    QTest::keyClicks(window.searchField(), QStringLiteral("2024"));

    const fs::path file = dir / "list.csv";
    // The file already exists, so saving has to replace it: a rest of the old text would show in
    // the comparison below. The unnamed stream is closed before saving begins.
    std::ofstream(file) << "an earlier list";
    ASSERT_TRUE(window.saveCsv(QString::fromStdString(file.string())).ok);
    // Days as DD.MM.YYYY; texts with ';' or '"' quoted. The search matched the two 2024 visits
    // (by their day), in the order of the Row column.
    EXPECT_EQ(contents(file), "\xEF\xBB\xBF"
                              "Date;Personal number;Name;Row\r\n"
                              "15.01.2024;0202990450002;\"Nikolov \"\"Goce\"\"\";9\r\n"
                              "01.02.2024;0101990450001;\"Petrova; Ana\";10\r\n");

    // A folder that does not exist makes the saving fail. It must be refused with a message that
    // names the path, and the folder must not be made on the way.
    const reportdoc::WriteResult refused =
        window.saveCsv(QString::fromStdString((dir / "no-such-folder" / "list.csv").string()));
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("no-such-folder"))) << refused.message.toStdString();
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
}

} // namespace

namespace {

// Additions whose lines are hard to write alike: texts to quote, letters beyond ASCII (UTF-8, as
// the data layer decodes every text), a name partly in the MAC C letters, values missing, days
// outside four-digit years, texts a spreadsheet would run as formulas.
std::vector<reports::audit::Addition> oddAdditions() {
    using namespace std::chrono;
    // The other lines are copies of this one with a few fields changed, so a difference found in a
    // test points to those fields.
    reports::audit::Addition plain;
    plain.visitDay = 2026y / 3 / 9;
    plain.personalNumber = "1506994450004";
    plain.name = "Petrovska Marija";
    plain.registeredDoctor = "000101";
    plain.settlement = 400017;
    plain.birthDay = 1994y / 6 / 15;
    plain.category = "A09";
    plain.subdivision = "0";
    plain.kind = "1";
    plain.row = 6;
    reports::audit::Addition odd = plain;
    // Separator, quotation mark, line break and letters beyond ASCII in one line, beside fields
    // that are unset or empty.
    odd.personalNumber = "15;06\"9Д";
    odd.name = "Peтар\"ovska; ѓ~";
    odd.registeredDoctor = "Д0é";
    odd.settlement.reset();
    odd.birthDay.reset();
    odd.subdivision = "a\nb";
    odd.kind = "";
    reports::audit::Addition farDays = plain;
    // Five digits in the year here and three in the line below, where code that counts on four
    // would write or read the day wrongly.
    farDays.birthDay = year(12000) / 1 / 1;
    reports::audit::Addition earlyDays = plain;
    earlyDays.visitDay = 999y / 12 / 31;
    // A negative number starts with the same sign as one of the formula texts below but is a
    // number, not a text.
    earlyDays.settlement = -5;
    reports::audit::Addition formulas = plain;
    // Each of the four texts starts with a different sign that a spreadsheet takes as the start of
    // a formula: "=", "+", "@" and "-".
    formulas.name = "=2+5";
    formulas.personalNumber = "+1506994450004";
    formulas.registeredDoctor = "@000101";
    formulas.subdivision = "-";
    reports::audit::Addition quotedFormula = plain; // the apostrophe goes inside the quotes
    quotedFormula.name = "=Petrova; Ana";
    quotedFormula.registeredDoctor = "-\"1\"";
    // The plain line returns at the end, after the odd ones, so a value carried over from a line
    // before it would show.
    return {plain, odd, farDays, earlyDays, formulas, quotedFormula, plain};
}

// The batch program writes a cell's visits straight into CSV lines; each must be the line that the
// list of the same additions gives.
TEST(VisitList, TheBatchProgramsLineOfAnAdditionIsTheLists) {
    for (const reports::audit::Addition& a : oddAdditions()) {
        // The flag chooses between the lines of a morbidity form and those of a visits form, so
        // each addition is tried as both.
        for (const bool morbidity : {true, false}) {
            QByteArray line;
            app::audit::appendAdditionCsvLine(line, a, morbidity);
            // Two separate ways to the same bytes: one writes straight from the record, the other
            // goes through a row of values. A change to the columns or to the quoting in one of
            // them has to be made in the other as well.
            EXPECT_EQ(line, app::audit::csvLine(app::audit::VisitLists::additionRow(a, morbidity)))
                << line.toStdString();
        }
    }
}

// What a line of values showed, as the window showed it before the lines were held compactly.
QString shownBefore(const QVariant& value) {
    return value.typeId() == QMetaType::QDate ? app::dayText(value.toDate()) : value.toString();
}

// The list held compactly shows, sorts by and writes the values of the lines it was made from:
// the additions behind a cell and the data check's records.
TEST(VisitList, TheCompactListHoldsTheValuesOfItsLines) {
    struct Case {
        const char* name;
        CompactList list;
        std::vector<QVariantList> rows; // the lines of values, as the window had them
    };
    std::vector<Case> cases;
    for (const bool morbidity : {true, false}) {
        Case c{morbidity ? "a morbidity form's additions" : "a visits form's additions",
               VisitLists::additionsList(morbidity),
               {}};
        for (const reports::audit::Addition& a : oddAdditions()) {
            // Each addition goes two ways: packed into the list under test, and as a loose row
            // that serves as the expected values.
            VisitLists::addAddition(c.list, a, morbidity);
            c.rows.push_back(VisitLists::additionRow(a, morbidity));
        }
        cases.push_back(std::move(c));
    }
    reports::audit::PeriodCheck check;
    using reports::audit::Problem;
    // A full record with two problems, a name that needs quoting and also looks like a formula,
    // and a form attached. The record after it leaves most texts and the forms empty.
    check.lines.push_back({{Problem::UnreadableSexDigits, Problem::NoSettlementCode},
                           std::chrono::year(2024) / 1 / 10,
                           "0101990X50001",
                           "=Petrova; Ana",
                           "000101",
                           "Николова Ана",
                           "A01",
                           "",
                           3,
                           {reports::morbidity::MorbidityForm::Deca}});
    check.lines.push_back(
        {{Problem::MissingBirthDate}, std::chrono::year(2024) / 2 / 1, "0202990450002", "Nikolov", "", "", "", "", 1, {}});
    Case checked{"the data check", VisitLists::checkList(check), {}};
    for (const reports::audit::CheckLine& line : check.lines)
        checked.rows.push_back(VisitLists::checkRow(line));
    cases.push_back(std::move(checked));

    for (Case& c : cases) {
        // The list is moved out of the case, so from here on only `c.rows` and `c.name` may be
        // read from it.
        auto list = std::make_shared<CompactList>(std::move(c.list));
        app::explain::VisitListModel model(list);
        // Stops here on a wrong number of rows, because the loop below asks the model for each
        // expected row.
        ASSERT_EQ(model.rowCount(), static_cast<int>(c.rows.size())) << c.name;
        QByteArray expectedCsv = app::audit::csvStart(list->headers());
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            expectedCsv += app::audit::csvLine(c.rows[r]);
            // Checked before the columns are read, since a model with more columns than the
            // expected row would lead past the end of that row.
            ASSERT_EQ(model.columnCount(), c.rows[r].size()) << c.name;
            for (int col = 0; col < model.columnCount(); ++col) {
                const QModelIndex index = model.index(static_cast<int>(r), col);
                const QVariant& value = c.rows[r][col];
                EXPECT_EQ(index.data().toString(), shownBefore(value))
                    << c.name << ", line " << r << ", column " << col;
                // The text above may be right while the value beneath it is not: a day kept as
                // text would look the same and sort wrongly. So both the shown text and the value
                // are compared.
                EXPECT_EQ(index.data(app::explain::VisitListModel::ValueRole), value)
                    << c.name << ", line " << r << ", column " << col;
            }
        }
        QBuffer written;
        written.open(QIODevice::WriteOnly);
        ASSERT_TRUE(app::audit::writeVisitCsv(*list, list->allRows(), written).ok) << c.name;
        // The expected file was put together line by line in the loop above. Comparing whole files
        // also catches a line too many, or one out of place.
        EXPECT_EQ(written.data(), expectedCsv) << c.name;
    }
}

// Sorting keeps the order of equal values as read and puts empty cells after every value.
TEST(VisitList, SortsTextsByTheirLettersAndEmptyCellsLast) {
    // An unset QVariant is an empty cell. Rows 0 and 3 share a name, and rows 1 and 4 share a day,
    // to show what happens to equal values.
    const auto list = listOf({{QStringLiteral("Name"), QStringLiteral("Day")},
                              {
                                  {QStringLiteral("Петров"), QDate(2024, 1, 2)},
                                  {QVariant(), QDate(2024, 1, 1)},
                                  {QStringLiteral("Ана"), QVariant()},
                                  {QStringLiteral("Петров"), QDate(2023, 5, 1)},
                                  {QStringLiteral("Zoran"), QDate(2024, 1, 1)},
                              }});
    struct Case {
        const char* name;
        int column;
        Qt::SortOrder order;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"texts ascending, Cyrillic before Latin", 0, Qt::AscendingOrder, {2, 0, 3, 4, 1}},
        {"texts descending, empty first", 0, Qt::DescendingOrder, {1, 4, 0, 3, 2}},
        {"days ascending, equal days as read", 1, Qt::AscendingOrder, {3, 1, 4, 0, 2}},
        {"days descending", 1, Qt::DescendingOrder, {2, 0, 1, 4, 3}},
    };
    for (const Case& c : cases) {
        // Each case starts again from the order as read. Sorting the result of the case before
        // would hide whether equal values keep that order.
        std::vector<std::uint32_t> rows = list->allRows();
        list->sort(rows, c.column, c.order);
        EXPECT_EQ(rows, c.expected) << c.name;
    }
    // The small letters find "Петров" in rows 0 and 3, so case is ignored for Cyrillic too.
    EXPECT_EQ(list->matching(list->allRows(), QStringLiteral("петр")), (std::vector<std::uint32_t>{0, 3}));
    // Matches 02.01.2024 in row 0 and 01.01.2024 in rows 1 and 4. Row 3 is of 2023, and row 2 has
    // no day.
    EXPECT_EQ(list->matching(list->allRows(), QStringLiteral("01.2024")), (std::vector<std::uint32_t>{0, 1, 4}));
}

// Names in the order of the Macedonian alphabet, whatever their case, the Latin ones after them;
// codes kept as text in the order of their numbers.
TEST(VisitList, SortsNamesInMacedonianOrderAndCodesAsNumbers) {
    // Sorting by character codes would fail here: in Unicode the capitals Ѓ, Ѕ, Љ, Њ, Ќ and Џ come
    // before А, and the small letters of "ангеловски" and "јован" come after all the capitals of
    // the alphabet.
    const QStringList names = {
        QStringLiteral("Џафери"), QStringLiteral("Шоповски"), QStringLiteral("ангеловски"), QStringLiteral("Ѓорѓиев"),
        QStringLiteral("Гоце"),   QStringLiteral("Дамјан"),   QStringLiteral("Ѕвонко"),     QStringLiteral("Зоран"),
        QStringLiteral("Ќосевски"), QStringLiteral("Тасевски"), QStringLiteral("Уроша"),    QStringLiteral("Љубен"),
        QStringLiteral("Лазар"),  QStringLiteral("Њаго"),     QStringLiteral("Ниче"),       QStringLiteral("јован"),
        QStringLiteral("Иван"),   QStringLiteral("Zorić"),
    };
    // Given in the order they have as plain texts, so a list that compared them letter by letter
    // would leave them as they are.
    const QStringList codes = {QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("123"),
                               QStringLiteral("21"), QStringLiteral("9")};
    const auto column = [](const QStringList& texts) {
        auto list = std::make_shared<CompactList>(QStringList{QStringLiteral("Text")});
        for (const QString& t : texts)
            list->append({t});
        return list;
    };
    const auto sorted = [](const CompactList& list, const QStringList& texts) {
        // Only the row numbers are sorted. The names are then looked up in the texts passed in, so
        // row numbers and positions in `texts` must agree.
        std::vector<std::uint32_t> rows = list.allRows();
        list.sort(rows, 0, Qt::AscendingOrder);
        QStringList out;
        for (const std::uint32_t r : rows)
            out << texts[static_cast<qsizetype>(r)];
        return out.join(QStringLiteral(" | "));
    };
    EXPECT_EQ(sorted(*column(names), names).toStdString(),
              QStringLiteral("ангеловски | Гоце | Дамјан | Ѓорѓиев | Зоран | Ѕвонко | Иван | јован | Лазар | "
                             "Љубен | Ниче | Њаго | Тасевски | Ќосевски | Уроша | Џафери | Шоповски | Zorić")
                  .toStdString());
    EXPECT_EQ(sorted(*column(codes), codes).toStdString(), "9 | 10 | 21 | 123 | 1000");
}

// A window of a cell's visits and one of the data check, opened on their own: closed by Esc or by
// "Close", each of the two kinds of list remembering its size.
TEST(VisitList, EscAndCloseCloseTheWindowAndItsSizeIsRemembered) {
    // Removes sizes left by an earlier run, since the first window below has to open as if for the
    // first time.
    QSettings().remove(QStringLiteral("lists"));
    const auto cellVisits = visits();

    // Opened the first time, wide enough for every column.
    QPointer<VisitListWindow> first = new VisitListWindow(QStringLiteral("row 6"), cellVisits, QStringLiteral("cell"));
    first->show();
    first->activateWindow();
    // The key press below is meant for the window in front, so the test waits until it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    int columns = 0;
    for (int c = 0; c < first->model()->columnCount(); ++c)
        columns += first->view()->columnWidth(c);
    // Room for the sum of the column widths means that no column has to be scrolled to.
    EXPECT_GE(first->view()->viewport()->width(), columns);
    // A size unlike the one worked out on the first opening, so that the next window can only have
    // it from memory.
    first->resize(700, 420);
    QTest::keyClick(first->view(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); })) << "Esc closes the list";

    QPointer<VisitListWindow> second = new VisitListWindow(QStringLiteral("row 6"), cellVisits, QStringLiteral("cell"));
    // Asked before show(): the size is restored while the window is being built. Both windows have
    // "cell" as the last argument.
    EXPECT_EQ(second->size(), QSize(700, 420));
    second->show();
    second->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second));
    // With the focus in the search field, the field gets the key first; the window must still
    // close.
    second->searchField()->setFocus();
    QTest::keyClick(second->searchField(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); })) << "Esc in the search field closes the list too";

    // The data check's list keeps a size of its own.
    QPointer<VisitListWindow> check = new VisitListWindow(
        QStringLiteral("check"), std::make_shared<CompactList>(VisitLists::checkList({})), QStringLiteral("check"));
    // The empty list is enough here, as only the size counts. Its last argument is "check", so the
    // size kept for "cell" must not reach it.
    EXPECT_NE(check->size(), QSize(700, 420));
    check->show();
    QTest::mouseClick(check->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return check.isNull(); })) << "Close closes the list";
}

// The data check's list: the personal number first, the problems last over the rest of the
// window's width and whole in their tool tips, the footer counting patients and visits; a cell's
// list explains the kinds of service.
TEST(VisitList, TheListsSayWhatTheirLinesAre) {
    reports::audit::PeriodCheck check;
    for (int i = 0; i < 3; ++i)
        check.lines.push_back({{reports::audit::Problem::NoSettlementCode, reports::audit::Problem::BirthDateMismatch},
                               std::chrono::year(2024) / 1 / 10,
                               "010199045000" + std::to_string(i),
                               "Petrova Ana",
                               "000101",
                               "",
                               "A01",
                               "",
                               i + 1,
                               {}});
    auto* window = new VisitListWindow(
        QStringLiteral("check"), std::make_shared<CompactList>(VisitLists::checkList(check)), QStringLiteral("check"));
    window->show();
    // The columns are found from the list's headers, not by fixed numbers, so the test holds if
    // their order changes.
    const VisitLists::Columns columns = VisitLists::columnsOf(window->model()->list().headers());
    QHeaderView* header = window->view()->horizontalHeader();
    // logicalIndex() turns a place on screen into a column of the model: the view moves its
    // captions, while the model and the rows keep their own order.
    EXPECT_EQ(header->logicalIndex(0), columns.personalNumber);
    EXPECT_EQ(header->logicalIndex(header->count() - 1), columns.problem);
    // Wide enough for the other columns, the window gives the problems all the rest of its width.
    window->resize(760, 500);
    // The new size reaches the columns through events. Without running them the widths below would
    // still be the old ones.
    QApplication::processEvents();
    // The right edge of the last column meets the edge of the view: no gap is left and nothing has
    // to be scrolled.
    EXPECT_EQ(header->sectionViewportPosition(columns.problem) + header->sectionSize(columns.problem),
              window->view()->viewport()->width());
    // A column may be too narrow for two problems, so the tool tip has to carry the whole text,
    // the same that checkRow() gives.
    EXPECT_EQ(window->model()->index(0, columns.problem).data(Qt::ToolTipRole).toString(),
              VisitLists::checkRow(check.lines[0])[columns.problem].toString());
    // Three patients with 1 + 2 + 3 visits.
    EXPECT_EQ(window->statusLabel()->text(), QStringLiteral("3 patient(s) with 6 visit(s) in the period"));
    QTest::keyClicks(window->searchField(), QStringLiteral("450001"));
    // Only 0101990450001 matches, the second record, with its 2 visits. The total after "of" still
    // counts all the patients.
    EXPECT_EQ(window->statusLabel()->text(), QStringLiteral("Shown: 1 patient(s) with 2 visit(s), of 3 patient(s)"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("kindLegend")), nullptr);
    window->close();

    auto cellVisits = std::make_shared<CompactList>(VisitLists::additionsList(false));
    VisitLists::addAddition(*cellVisits, oddAdditions().front(), false);
    auto* visits = new VisitListWindow(QStringLiteral("cell"), cellVisits, QStringLiteral("cell"));
    // The legend is there without show(), since the window builds it when it is made. The data
    // check's window above must have none.
    const QLabel* legend = visits->findChild<QLabel*>(QStringLiteral("kindLegend"));
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->text().contains(QStringLiteral("1 or 2"))) << legend->text().toStdString();
    const int kind = VisitLists::columnsOf(cellVisits->headers()).kindOfService;
    // The explanation also stands in the tool tip of the column's caption, and the two texts must
    // stay the same.
    EXPECT_EQ(visits->model()->headerData(kind, Qt::Horizontal, Qt::ToolTipRole).toString(), legend->text());
    visits->close();
}

// "Save" proposes the folder the forms were last exported into, says where the file went, and
// is remembered for the next export.
TEST(VisitList, SavingStartsInTheRememberedFolderAndSaysWhereTheFileWent) {
    const izv::test::TempFolder temp("izvestai-visitlist-save");
    const QString exported = QString::fromStdString((temp.path() / "exported").string());
    const QString chosen = QString::fromStdString((temp.path() / "chosen").string());
    QDir().mkpath(exported);
    QDir().mkpath(chosen);
    // Given the path of a file, it remembers the folder around it, as the proposal checked below
    // shows.
    app::rememberExportFolder(exported + QStringLiteral("/form.pdf"));

    auto* window = new VisitListWindow(QStringLiteral("row 6"), visits(), QStringLiteral("cell A"));
    QString proposed;
    // Takes the place of the file dialog: it notes the path proposed and answers with one in the
    // other folder, so no modal dialog opens and the two folders can be told apart.
    window->setFileQuestion([&](QWidget*, const QString&, const QString& path, const QString&) {
        proposed = path;
        return chosen + QStringLiteral("/list.csv");
    });
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    // The proposal joins the remembered folder, the window's last argument "cell A" and the ending
    // of the format.
    EXPECT_EQ(proposed, exported + QStringLiteral("/cell A.csv"));
    EXPECT_TRUE(fs::exists(temp.path() / "chosen" / "list.csv"));
    EXPECT_TRUE(window->savedLabel()->text().contains(QDir::toNativeSeparators(chosen + QStringLiteral("/list.csv"))))
        << window->savedLabel()->text().toStdString();
    // Saving into another folder changes what is remembered; the second proposal below starts from
    // there.
    EXPECT_EQ(app::rememberedExportFolder(), chosen);

    // Nothing chosen: nothing saved, nothing said.
    window->savedLabel()->clear();
    window->setFileQuestion([&](QWidget*, const QString&, const QString& path, const QString&) {
        proposed = path;
        // An empty path is the answer of a file dialog that was cancelled.
        return QString();
    });
    QTest::mouseClick(window->saveXlsxButton(), Qt::LeftButton);
    EXPECT_EQ(proposed, chosen + QStringLiteral("/cell A.xlsx"));
    EXPECT_TRUE(window->savedLabel()->text().isEmpty());
    window->close();
}

// The number of pages a PDF holds.
int pdfPages(const QByteArray& pdf) {
    // The sign after "/Page" matters: it keeps "/Type /Pages", the entry that only groups the
    // pages, out of the count.
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

// A printed list takes as many pages as its lines need, every line once, the headers on each.
TEST(VisitList, PrintsTheLinesShownOnLandscapePages) {
    auto list = std::make_shared<CompactList>(VisitLists::additionsList(true));
    reports::audit::Addition a = oddAdditions().front();
    for (int i = 0; i < 250; ++i) {
        // A different number of 13 digits for each line, from 1000000000000 up to 1000000000249.
        a.personalNumber = std::to_string(1000000000000LL + i);
        VisitLists::addAddition(*list, a, true);
    }
    struct Case {
        const char* name;
        std::size_t lines;
    };
    for (const Case& c : {Case{"no line", 0}, Case{"one line", 1}, Case{"250 lines", 250}}) {
        std::vector<std::uint32_t> rows = list->allRows();
        // Cuts the 250 row numbers down to the first 0, 1 or 250, so one list serves all three
        // cases.
        rows.resize(c.lines);
        // The numbers are the columns in the order of printing, here with column 1 before column
        // 0, as when a column has been moved in the window.
        const app::explain::ListPrint printed(*list, rows, {1, 0, 2, 3, 4, 5, 6, 7, 8, 9}, QStringLiteral("row 6"));
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setPageOrientation(QPageLayout::Landscape);
        // Asked after the orientation is set and of the same writer that prints, since the size of
        // the page decides how many lines fit on it. The count must agree with the pages found in
        // the finished file.
        const int pages = printed.pageCount(writer);
        ASSERT_TRUE(printed.print(writer)) << c.name;
        EXPECT_EQ(pdfPages(pdf.data()), pages) << c.name;
        // A list without lines still gives one page, not an empty document. The long list has to
        // run over more than three.
        if (c.lines <= 1)
            EXPECT_EQ(pages, 1) << c.name;
        else
            EXPECT_GT(pages, 3) << c.name;
    }
}

} // namespace
