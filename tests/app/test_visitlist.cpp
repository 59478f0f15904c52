#include "app/audit/visitlists.h"
#include "app/explain/visitlistwindow.h"
#include "tests/support/tempfolder.h"

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using app::explain::VisitListWindow;
using app::explain::VisitTable;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three visits whose texts sort differently from their days and numbers.
VisitTable visits() {
    return {{QStringLiteral("Date"), QStringLiteral("Personal number"), QStringLiteral("Name"), QStringLiteral("Row")},
            {
                {QDate(2024, 2, 1), QStringLiteral("0101990450001"), QStringLiteral("Petrova; Ana"), 10},
                {QDate(2024, 1, 15), QStringLiteral("0202990450002"), QStringLiteral("Nikolov \"Goce\""), 9},
                {QDate(2023, 12, 3), QStringLiteral("0303990450003"), QStringLiteral("Petrovski Ilija"), 100},
            }};
}

QString firstColumn(const VisitListWindow& window, int column) {
    QStringList texts;
    for (const QVariantList& row : window.shownRows().rows)
        texts << (row[column].typeId() == QMetaType::QDate ? row[column].toDate().toString(Qt::ISODate)
                                                           : row[column].toString());
    return texts.join(u' ');
}

void clickHeader(const VisitListWindow& window, int column) {
    QHeaderView* header = window.view()->horizontalHeader();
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
    EXPECT_EQ(firstColumn(window, 0), QStringLiteral("2023-12-03 2024-01-15 2024-02-01"));
    clickHeader(window, 3);
    EXPECT_EQ(firstColumn(window, 3), QStringLiteral("9 10 100"));

    // Case does not matter; the search looks at every column.
    QTest::keyClicks(window.searchField(), QStringLiteral("petrov"));
    EXPECT_EQ(firstColumn(window, 1), QStringLiteral("0101990450001 0303990450003"));
    const QString narrowed = window.statusLabel()->text();
    window.searchField()->clear();
    EXPECT_EQ(window.shownRows().rows.size(), 3u);
    EXPECT_NE(window.statusLabel()->text(), narrowed);
    QTest::keyClicks(window.searchField(), QStringLiteral("0202"));
    EXPECT_EQ(firstColumn(window, 2), QStringLiteral("Nikolov \"Goce\""));
    window.searchField()->clear();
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
    std::ofstream(file) << "an earlier list";
    ASSERT_TRUE(window.saveCsv(QString::fromStdString(file.string())).ok);
    // Days as DD.MM.YYYY; texts with ';' or '"' quoted. The search matched the two 2024 visits
    // (by their day), in the order of the Row column.
    EXPECT_EQ(contents(file), "\xEF\xBB\xBF"
                              "Date;Personal number;Name;Row\r\n"
                              "15.01.2024;0202990450002;\"Nikolov \"\"Goce\"\"\";9\r\n"
                              "01.02.2024;0101990450001;\"Petrova; Ana\";10\r\n");

    const reportdoc::WriteResult refused =
        window.saveCsv(QString::fromStdString((dir / "no-such-folder" / "list.csv").string()));
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("no-such-folder"))) << refused.message.toStdString();
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
}

} // namespace

namespace {

// The batch program writes a cell's visits straight into CSV lines; each must be the line that the
// list of the same additions gives.
TEST(VisitList, TheBatchProgramsLineOfAnAdditionIsTheLists) {
    using namespace std::chrono;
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
    // Texts to quote, letters beyond ASCII (UTF-8, as the data layer decodes every text), a name
    // partly in the MAC C letters, values missing.
    reports::audit::Addition odd = plain;
    odd.personalNumber = "15;06\"9Д";
    odd.name = "Peтар\"ovska; ѓ~";
    odd.registeredDoctor = "Д0é";
    odd.settlement.reset();
    odd.birthDay.reset();
    odd.subdivision = "a\nb";
    reports::audit::Addition farDays = plain; // days outside four-digit years
    farDays.birthDay = year(12000) / 1 / 1;
    reports::audit::Addition earlyDays = plain;
    earlyDays.visitDay = 999y / 12 / 31;
    earlyDays.settlement = -5;
    reports::audit::Addition formulas = plain; // texts a spreadsheet would run as formulas
    formulas.name = "=2+5";
    formulas.personalNumber = "+1506994450004";
    formulas.registeredDoctor = "@000101";
    formulas.subdivision = "-";
    for (const reports::audit::Addition& a : {plain, odd, farDays, earlyDays, formulas}) {
        for (const bool morbidity : {true, false}) {
            QByteArray line;
            app::audit::appendAdditionCsvLine(line, a, morbidity);
            EXPECT_EQ(line, app::audit::csvLine(app::audit::VisitLists::additionRow(a, morbidity)))
                << line.toStdString();
        }
    }
}

} // namespace
