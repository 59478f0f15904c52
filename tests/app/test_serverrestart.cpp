// The main window against a database server that goes away and comes back: the server stops
// and starts again between two commands, stops while the window waits or while a run reads, or
// is not running when the program starts. The tests run on a cluster of their own, which they stop and start.
#include "app/main/datepicker.h"
#include "app/main/mainwindow.h"
#include "app/shared/usermessages.h"
#include "app/preview/reportpreview.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testdatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

class RecordedMessages : public app::UserMessages {
public:
    void information(const QString& text) override { shown.push_back(text); }
    void error(const QString& text, const QString&) override { shown.push_back(text); }
    bool question(const QString& text) override {
        shown.push_back(text);
        return answer;
    }
    std::vector<QString> shown;
    bool answer = true;
};

// The cells of each preview the window opened, by name.
class RecordedPreview : public app::ReportPreview {
public:
    void show(QWidget*, std::vector<app::PreviewItem> items) override {
        std::map<std::string, std::string> cells;
        for (const app::PreviewItem& item : items)
            for (const reportdoc::Page& page : item.document.prepare())
                for (const reportdoc::Cell& cell : page.cells)
                    cells[cell.name] = cell.text;
        shown.push_back(std::move(cells));
    }
    std::vector<std::map<std::string, std::string>> shown;
};

template <typename T> T* child(const QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}


// Two active doctors and three visits in the window's default period (from 15 March 2024,
// the window's today being 15 June 2024).
class ServerRestartTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_serverrestart");
        demogen::addDoctors(db->owner(),
                            {{"000101", "Petrovska", "Marija", true}, {"000103", "Ilievska", "Ana", true}});
        demogen::addInstitution(db->owner(), "PZU d-r Petrovska", "ul. 1", "Skopje");
        demogen::addPersons(db->owner(), {{"1506994450007", "1994-06-15", "1", "00", "400017", "000101"},
                                          {"1008012455001", "2012-08-10", "1", "01", "400025", "000103"}});
        demogen::addVisits(db->owner(), {{"1506994450007", "2024-04-01", "A01", "", "1", ""},
                                         {"1008012455001", "2024-05-01", "J06", "", "2", ""},
                                         {"1008012455001", "2024-06-01", "J06", "", "1", ""}});
        db->finish();
        temp = std::make_unique<izv::test::TempFolder>("izvestai-server-restart-test");
        folder = temp->path();
        config = folder / "izvestai.ini";
        std::ofstream(config) << "[server]\nIP=127.0.0.1\nport=" << db->port() << "\ndatabase=t_serverrestart\n";
    }
    static void TearDownTestSuite() {
        db.reset();
        temp.reset();
    }
    // A test that fails with the server stopped leaves it running for the next.
    void TearDown() override { testsupport::clusterServer("start"); }

    std::unique_ptr<app::MainWindow> open() {
        const fs::path settings = folder / "settings.ini";
        fs::remove(settings);
        auto window = std::make_unique<app::MainWindow>(
            config,
            app::MainWindowServices{
                &messages, &preview, [] { return 2024y / 6 / 15; }, QString::fromStdString(settings.string()), {}, {}});
        window->show();
        return window;
    }

    // Clicks the visits command of general medicine and waits until its run has ended.
    static void runVisits(app::MainWindow& window) {
        QTest::mouseClick(child<QPushButton>(window, "dtnPosetaOrdinacija"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isRunning(); }, 120'000));
        QCoreApplication::processEvents();
    }

    static int doctors(const app::MainWindow& window) { return child<QComboBox>(window, "cbLekar")->count(); }

    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline std::unique_ptr<izv::test::TempFolder> temp;
    static inline fs::path folder;
    static inline fs::path config;
    RecordedMessages messages;
    RecordedPreview preview;
};

TEST_F(ServerRestartTest, CommandAfterTheServerRestartedRunsWithoutAWord) {
    const auto window = open();
    ASSERT_TRUE(window->connection().isOpen());
    runVisits(*window);
    ASSERT_EQ(preview.shown.size(), 1u);
    ASSERT_FALSE(preview.shown[0].empty());

    // Stopped and started again between two commands: the second reconnects quietly and
    // counts as the first did.
    testsupport::clusterServer("halt");
    testsupport::clusterServer("start");
    runVisits(*window);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().toStdString();
    ASSERT_EQ(preview.shown.size(), 2u);
    EXPECT_EQ(preview.shown[1], preview.shown[0]);
    EXPECT_TRUE(window->connection().isOpen());
    EXPECT_EQ(doctors(*window), 2);

    // A command while the server is down says so and shows nothing; once the server is back,
    // the next command runs.
    testsupport::clusterServer("halt");
    runVisits(*window);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("Неможе да се поврзе со базата!")))
        << messages.shown[0].toStdString();
    EXPECT_EQ(preview.shown.size(), 2u);
    EXPECT_TRUE(child<QPushButton>(*window, "dtnPosetaOrdinacija")->isEnabled());
    testsupport::clusterServer("start");
    runVisits(*window);
    EXPECT_EQ(messages.shown.size(), 1u);
    ASSERT_EQ(preview.shown.size(), 3u);
    EXPECT_EQ(preview.shown[2], preview.shown[0]);
    EXPECT_FALSE(child<QPushButton>(*window, "btnReconnect")->isVisible());
}

TEST_F(ServerRestartTest, ServerStoppedDuringARunShowsNothingAndTheNextCommandRuns) {
    const auto window = open();
    ASSERT_TRUE(window->connection().isOpen());
    // A second session holds the visits locked, so that the run is surely reading when the
    // server stops.
    const std::string conninfo = "host=127.0.0.1 port=" + db->port() + " dbname=t_serverrestart user=postgres";
    const std::unique_ptr<PGconn, void (*)(PGconn*)> locker(PQconnectdb(conninfo.c_str()), PQfinish);
    ASSERT_EQ(PQstatus(locker.get()), CONNECTION_OK) << PQerrorMessage(locker.get());
    const auto exec = [&](const char* sql) {
        const std::unique_ptr<PGresult, void (*)(PGresult*)> result(PQexec(locker.get(), sql), PQclear);
        EXPECT_NE(PQresultStatus(result.get()), PGRES_FATAL_ERROR) << PQerrorMessage(locker.get());
        return PQntuples(result.get()) > 0 ? std::string(PQgetvalue(result.get(), 0, 0)) : std::string();
    };
    exec("begin");
    exec("lock table pregledi1 in access exclusive mode");

    QTest::mouseClick(child<QPushButton>(*window, "dtnPosetaOrdinacija"), Qt::LeftButton);
    ASSERT_TRUE(window->isRunning());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The locker's transaction would otherwise see the same view of the sessions.
            exec("select pg_stat_clear_snapshot()");
            return exec("select count(*) from pg_stat_activity where datname = 't_serverrestart' "
                        "and wait_event_type = 'Lock'") != "0";
        },
        60'000));
    testsupport::clusterServer("halt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isRunning(); }, 120'000));
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    // The run's own failure, not a stale result or a failure to connect.
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("connection to the database server was lost")))
        << messages.shown[0].toStdString();
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_TRUE(child<QPushButton>(*window, "dtnPosetaOrdinacija")->isEnabled());

    testsupport::clusterServer("start");
    runVisits(*window);
    EXPECT_EQ(messages.shown.size(), 1u);
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_FALSE(preview.shown[0].empty());
    EXPECT_EQ(doctors(*window), 2);
}

TEST_F(ServerRestartTest, WindowOpensWithoutTheServerAndConnectsOnceItRuns) {
    testsupport::clusterServer("halt");
    const auto window = open();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("Неможе да се поврзе со базата!")))
        << messages.shown[0].toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->connection().isOpen());
    EXPECT_EQ(doctors(*window), 0);
    // The period's defaults, not day zero of the calendar.
    EXPECT_EQ(child<app::DatePicker>(*window, "datumod")->date(), QDate(2024, 3, 15));
    EXPECT_EQ(child<app::DatePicker>(*window, "datumdo")->date(), QDate(2024, 6, 15));
    EXPECT_TRUE(child<QLabel>(*window, "connectionState")->isVisible());
    EXPECT_TRUE(child<QPushButton>(*window, "btnReconnect")->isVisible());

    testsupport::clusterServer("start");
    runVisits(*window);
    EXPECT_EQ(messages.shown.size(), 1u);
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_FALSE(preview.shown[0].empty());
    EXPECT_TRUE(window->connection().isOpen());
    EXPECT_EQ(doctors(*window), 2);
    EXPECT_FALSE(child<QLabel>(*window, "connectionState")->isVisible());
    EXPECT_FALSE(child<QPushButton>(*window, "btnReconnect")->isVisible());
}

} // namespace
