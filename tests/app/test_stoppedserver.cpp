// The main window while the database server does not answer: its processes are stopped (as a
// server that hangs, or a network that swallows packets, looks to the client), and the window
// must go on answering the user. A timer on the window's thread ticks every 10 ms; the longest
// gap between its ticks is how long the window could not answer. The tests run on a cluster of
// their own, whose processes they stop and continue.
#include "app/main/mainwindow.h"
#include "app/main/runindicator.h"
#include "app/main/visitspanel.h"
#include "app/preview/previewwindow.h"
#include "app/preview/reportpreview.h"
#include "app/runs/backgroundwork.h"
#include "tests/support/recordedmessages.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testdatabase.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using reports::visits::VisitsForm;

// The longest the window's thread could not answer: the largest gap between the ticks of a
// 10 ms timer on it, from start() on.
class PauseMeter {
public:
    PauseMeter() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
    }
    void start() {
        m_longest = 0;
        m_sinceTick.start();
        m_timer.start();
    }
    // Milliseconds; the gap still open counts too.
    qint64 longest() const { return std::max(m_longest, m_sinceTick.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

// The cluster's server and every process it started, stopped with SIGSTOP for as long as this
// lives, and at most `limit`: a watchdog thread continues them then, so that neither a failed
// test nor a window that blocks (which would keep the test from continuing them) leaves the
// server stopped.
class StoppedServer {
public:
    explicit StoppedServer(milliseconds limit) {
        const char* cluster = std::getenv("IZV_TEST_CLUSTER");
        if (!cluster)
            throw std::runtime_error("run through ctest, which names the cluster");
        std::string dataDir;
        std::getline(std::ifstream(fs::path(cluster) / "datadir"), dataDir);
        pid_t postmaster = 0;
        std::ifstream(fs::path(dataDir) / "postmaster.pid") >> postmaster;
        if (postmaster <= 0)
            throw std::runtime_error("no server runs in " + dataDir);
        // The server first, so that it starts no process after its children are counted.
        send(postmaster, SIGSTOP);
        m_stopped.push_back(postmaster);
        for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            std::string stat;
            std::getline(std::ifstream(entry.path() / "stat"), stat);
            // pid (command) state ppid ...; the command may hold spaces and parentheses.
            const std::size_t end = stat.rfind(')');
            if (end == std::string::npos)
                continue;
            char state = 0;
            pid_t parent = 0;
            std::istringstream(stat.substr(end + 1)) >> state >> parent;
            if (parent == postmaster) {
                const pid_t child = static_cast<pid_t>(std::stol(name));
                send(child, SIGSTOP);
                m_stopped.push_back(child);
            }
        }
        m_watchdog = std::thread([this, limit] {
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, limit, [this] { return m_continued; });
            continueLocked();
        });
    }
    ~StoppedServer() {
        {
            const std::lock_guard lock(m_mutex);
            continueLocked();
        }
        m_wake.notify_all();
        m_watchdog.join();
    }
    StoppedServer(const StoppedServer&) = delete;
    StoppedServer& operator=(const StoppedServer&) = delete;

private:
    static void send(pid_t pid, int sig) {
        if (::kill(pid, sig) != 0)
            throw std::runtime_error("cannot signal the server's process " + std::to_string(pid));
    }
    void continueLocked() {
        if (m_continued)
            return;
        m_continued = true;
        for (pid_t pid : m_stopped)
            ::kill(pid, SIGCONT);
    }

    std::vector<pid_t> m_stopped;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_continued = false;
    std::thread m_watchdog;
};

using testsupport::RecordedMessages;

// Keeps the items of each preview the window asked for, to open them in a preview window when
// the test chooses.
class KeptPreview : public app::ReportPreview {
public:
    void show(QWidget*, std::vector<app::PreviewItem> items) override { shown.push_back(std::move(items)); }
    std::vector<std::vector<app::PreviewItem>> shown;
};

// The server is stopped for this long at most in each test; a window that waits on it pauses as
// long. Held to a tenth of a second of answer.
constexpr milliseconds StopLimit{3000};
constexpr qint64 LongestAllowedPause = 100;

class StoppedServerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_stoppedserver");
        demogen::addDoctors(db->owner(), {{"000101", "Petrovska", "Marija", true}});
        demogen::addInstitution(db->owner(), "PZU d-r Petrovska", "ul. 1", "Skopje");
        demogen::addPersons(db->owner(), {{"1506994450007", "1994-06-15", "1", "00", "400017", "000101"}});
        demogen::addVisits(db->owner(), {{"1506994450007", "2024-04-01", "A01", "", "1", ""},
                                         {"1506994450007", "2024-05-01", "J06", "", "2", ""}});
        db->finish();
        temp = std::make_unique<izv::test::TempFolder>("izvestai-stopped-server-test");
        config = temp->path() / "izvestai.ini";
        std::ofstream(config) << "[server]\nIP=127.0.0.1\nport=" << db->port() << "\ndatabase=t_stoppedserver\n";
    }
    static void TearDownTestSuite() {
        db.reset();
        temp.reset();
    }

    void SetUp() override {
        const std::string conninfo = "host=127.0.0.1 port=" + db->port() + " dbname=t_stoppedserver user=postgres";
        m_locker.reset(PQconnectdb(conninfo.c_str()));
        ASSERT_EQ(PQstatus(m_locker.get()), CONNECTION_OK) << PQerrorMessage(m_locker.get());
    }
    // Every thread that waited for the server ends once it answers again: none is left behind.
    void TearDown() override {
        unlock();
        EXPECT_TRUE(QTest::qWaitFor([] { return app::BackgroundWork::pending() == 0; }, 60'000))
            << app::BackgroundWork::pending() << " threads still wait";
    }

    std::unique_ptr<app::MainWindow> open() {
        const fs::path settings = temp->path() / "settings.ini";
        fs::remove(settings);
        auto window = std::make_unique<app::MainWindow>(
            config,
            app::MainWindowServices{
                &messages, &preview, [] { return 2024y / 6 / 15; }, QString::fromStdString(settings.string()), {}, {}});
        window->show();
        // Painted once, so that the pauses measured are not the window's first painting.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(100);
        return window;
    }

    std::string exec(const char* sql) {
        const std::unique_ptr<PGresult, void (*)(PGresult*)> result(PQexec(m_locker.get(), sql), PQclear);
        EXPECT_NE(PQresultStatus(result.get()), PGRES_FATAL_ERROR) << PQerrorMessage(m_locker.get());
        return PQntuples(result.get()) > 0 ? std::string(PQgetvalue(result.get(), 0, 0)) : std::string();
    }
    // The visits are held locked by another session: a statement that reads them waits until
    // unlock(), so that it surely waits on the server when the server is stopped.
    void lock() {
        exec("begin");
        exec("lock table pregledi1 in access exclusive mode");
        m_locked = true;
    }
    void unlock() {
        if (m_locked)
            exec("rollback");
        m_locked = false;
    }
    // A session of the program waits for the lock.
    bool statementWaits() {
        return QTest::qWaitFor(
            [&] {
                exec("select pg_stat_clear_snapshot()");
                return exec("select count(*) from pg_stat_activity where datname = 't_stoppedserver' "
                            "and wait_event_type = 'Lock'") != "0";
            },
            60'000);
    }

    static QPushButton* visitsButton(app::MainWindow& window) {
        return window.panel(VisitsForm::PosetaOrdinacija).button();
    }
    static app::RunIndicator* visitsIndicator(app::MainWindow& window) {
        return window.panel(VisitsForm::PosetaOrdinacija).runIndicator();
    }

    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline std::unique_ptr<izv::test::TempFolder> temp;
    static inline fs::path config;
    std::unique_ptr<PGconn, void (*)(PGconn*)> m_locker{nullptr, PQfinish};
    bool m_locked = false;
    RecordedMessages messages;
    KeptPreview preview;
    PauseMeter meter;
};

// Cancel during a run that waits on the stopped server, and a new command, whose check of the
// window's session waits on it, cancelled too: the window answers throughout; once the server is
// back, the same command runs to its end.
TEST_F(StoppedServerTest, CancelAnswersAtOnce) {
    const auto window = open();
    lock();
    visitsButton(*window)->click();
    ASSERT_TRUE(statementWaits());
    {
        const StoppedServer stopped(StopLimit);
        meter.start();
        visitsIndicator(*window)->cancelButton()->click();
        EXPECT_FALSE(window->runs(3).isRunning());
        EXPECT_TRUE(visitsButton(*window)->isEnabled());

        visitsButton(*window)->click();
        QTest::qWait(500);
        EXPECT_FALSE(visitsButton(*window)->isEnabled()) << "waits for the session's check";
        visitsIndicator(*window)->cancelButton()->click();
        EXPECT_TRUE(visitsButton(*window)->isEnabled());
        QTest::qWait(200);
        EXPECT_LT(meter.longest(), LongestAllowedPause);
        std::cout << "longest pause with the server stopped, cancelling: " << meter.longest() << " ms\n";
    }
    unlock();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isRunning(); }, 60'000));
    visitsButton(*window)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isRunning(); }, 60'000));
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.shown.size(), 1u);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().toStdString();
}

// The check of the window's session before a command goes off the window's thread: the command
// waits for the answer, the window does not, and the run starts once the server answers.
TEST_F(StoppedServerTest, ConnectionCheckWaitsOffTheWindowsThread) {
    const auto window = open();
    {
        const StoppedServer stopped(StopLimit);
        meter.start();
        visitsButton(*window)->click();
        QTest::qWait(1000);
        EXPECT_TRUE(window->isRunning());
        EXPECT_FALSE(visitsButton(*window)->isEnabled());
        EXPECT_LT(meter.longest(), LongestAllowedPause);
        std::cout << "longest pause with the server stopped, checking the session: " << meter.longest() << " ms\n";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isRunning(); }, 60'000));
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.shown.size(), 1u);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().toStdString();
    EXPECT_TRUE(visitsButton(*window)->isEnabled());
}

// The preview reads the account of its run beside the form; closing it while the read waits on
// the stopped server lets the read go without waiting for it.
TEST_F(StoppedServerTest, ClosingAPreviewWhileItsAccountIsRead) {
    const auto window = open();
    visitsButton(*window)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isRunning(); }, 60'000));
    ASSERT_EQ(preview.shown.size(), 1u);
    lock();
    auto* shown = new app::PreviewWindow(std::move(preview.shown[0]));
    shown->show();
    ASSERT_TRUE(statementWaits()) << "the account is being read";
    {
        const StoppedServer stopped(StopLimit);
        meter.start();
        shown->close();
        delete shown;
        QTest::qWait(200);
        EXPECT_LT(meter.longest(), LongestAllowedPause);
        std::cout << "longest pause with the server stopped, closing a preview: " << meter.longest() << " ms\n";
    }
}

// Closing the main window during a run ends the run without waiting for the server's answer;
// the run's thread finishes on its own once the server answers, with nobody left to hear it.
TEST_F(StoppedServerTest, ClosingTheWindowDuringARun) {
    auto window = open();
    lock();
    visitsButton(*window)->click();
    ASSERT_TRUE(statementWaits());
    {
        const StoppedServer stopped(StopLimit);
        meter.start();
        EXPECT_TRUE(window->close());
        EXPECT_FALSE(window->isRunning());
        window.reset();
        QTest::qWait(200);
        EXPECT_LT(meter.longest(), LongestAllowedPause);
        std::cout << "longest pause with the server stopped, closing the window: " << meter.longest() << " ms\n";
    }
    unlock();
    ASSERT_TRUE(QTest::qWaitFor([] { return app::BackgroundWork::pending() == 0; }, 60'000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
