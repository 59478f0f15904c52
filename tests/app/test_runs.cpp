// Runs off the window's thread on a practice large enough that a run is still reading when the
// user cancels it or closes the window.
#include "app/main/allsixdialog.h"
#include "app/main/datepicker.h"
#include "app/main/mainwindow.h"
#include "app/runs/backgroundwork.h"
#include "app/runs/runcontroller.h"
#include "app/main/runindicator.h"
#include "app/main/visitspanel.h"
#include "app/preview/reportpreview.h"
#include "tests/support/recordedmessages.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testdatabase.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using reports::visits::VisitsForm;

using testsupport::RecordedMessages;

// Drives a real main window against a generated database and checks that a run interrupted from
// inside its own progress signal ends with no preview and no message. Both tests click a command
// button, act in a handler of the controller's progressed signal, and turn the event loop until
// the window reports no run. The preview double only counts its calls, so a preview that slips
// through shows up as a number above zero. Database and configuration file are shared by the
// suite, while the window and both recorders are new for each test.
class CountedPreview : public app::ReportPreview {
public:
    void show(QWidget*, std::vector<app::PreviewItem>) override { ++shown; }
    int shown = 0;
};

class RunsTest : public testing::Test {
protected:
    // Runs once for the suite, because filling 400,000 visits is too much to repeat per test.
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_appruns");
        demogen::DemoSettings practice;
        practice.visits = 400'000;
        demogen::fillPractice(db->owner(), practice);
        demogen::addInstitution(db->owner(), "PZU Test", "ul. 1", "Skopje");
        db->finish();
        temp = std::make_unique<izv::test::TempFolder>("izvestai-app-runs-test");
        folder = temp->path();
        config = folder / "izvestai.ini";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a window reads it.
        std::ofstream(config) << "[server]\nIP=127.0.0.1\nport=" << db->port() << "\ndatabase=t_appruns\n";
    }
    static void TearDownTestSuite() {
        db.reset();
        temp.reset();
    }

    std::unique_ptr<app::MainWindow> open(std::function<void(app::AllSixDialog&)> onAllSixDialog = {}) {
        const fs::path settings = folder / "settings.ini";
        // Settings left by an earlier window must not carry over into this one.
        fs::remove(settings);
        // The window gets the addresses of the fixture's recorders, so it must be destroyed before
        // the fixture; a local in the test body is.
        auto window = std::make_unique<app::MainWindow>(
            config, app::MainWindowServices{&messages, &preview, [] { return 2026y / 12 / 31; },
                                            QString::fromStdString(settings.string()), std::move(onAllSixDialog), {}});
        window->show();
        // Every visit of the practice's three years.
        window->panel(VisitsForm::PosetaOrdinacija).periodFrom()->setDate(QDate(2024, 1, 1));
        window->panel(VisitsForm::PosetaOrdinacija).periodTo()->setDate(QDate(2026, 12, 31));
        return window;
    }

    // Processes events while it waits, and returns false if the run is still going after 300,000
    // ms, which is five minutes.
    static bool finished(app::MainWindow& window) {
        return QTest::qWaitFor([&] { return !window.isRunning(); }, 300'000);
    }

    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline std::unique_ptr<izv::test::TempFolder> temp;
    static inline fs::path folder;
    static inline fs::path config;
    RecordedMessages messages;
    CountedPreview preview;
};

TEST_F(RunsTest, CancelledRunOpensNoPreviewAndLeavesTheWindowUsable) {
    const auto window = open();
    app::VisitsPanel& panel = window->panel(VisitsForm::PosetaOrdinacija);
    app::RunController& run = window->runs(3 + static_cast<std::size_t>(VisitsForm::PosetaOrdinacija));
    qint64 seenRows = 0;
    qint64 seenEstimate = 0;
    bool buttonDisabledWhileRunning = false;
    bool secondStartRefused = false;
    int cancelledSignals = 0;
    QObject::connect(&run, &app::RunController::cancelled, [&] { ++cancelledSignals; });
    QObject::connect(&run, &app::RunController::progressed, [&](qint64 rows, qint64 estimate) {
        // The guard closes with the first report of more than zero rows, so later reports neither
        // overwrite the recorded values nor click cancel again.
        if (seenRows > 0)
            return;
        seenRows = rows;
        seenEstimate = estimate;
        // The button and the refused second start are sampled before the cancel click, while the
        // run is surely still active.
        buttonDisabledWhileRunning = !panel.button()->isEnabled();
        secondStartRefused = !run.start({}, {});
        panel.runIndicator()->cancelButton()->click();
    });
    panel.button()->click();
    ASSERT_TRUE(finished(*window));
    // Delivers what is still queued when the run ends, so that a late preview or message is
    // counted before the checks.
    QCoreApplication::processEvents();

    EXPECT_GT(seenRows, 0);
    EXPECT_GT(seenEstimate, 0) << "the planner's estimate is known before the rows come";
    EXPECT_TRUE(buttonDisabledWhileRunning);
    EXPECT_TRUE(secondStartRefused);
    EXPECT_EQ(cancelledSignals, 1);
    EXPECT_EQ(preview.shown, 0);
    EXPECT_TRUE(messages.shown.empty()) << "a cancel is not an error";
    EXPECT_TRUE(panel.button()->isEnabled());
    EXPECT_FALSE(panel.runIndicator()->isVisible());

    // The same command runs to its end afterwards.
    panel.button()->click();
    ASSERT_TRUE(finished(*window));
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.shown, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RunsTest, ClosingTheWindowDuringARunCancelsIt) {
    // Answers the dialog in place of a user: all doctors, the full three years, then accept.
    const auto window = open([](app::AllSixDialog& dialog) {
        dialog.allDoctorsBox()->setChecked(true);
        dialog.periodFields().from()->setDate(QDate(2024, 1, 1));
        dialog.periodFields().to()->setDate(QDate(2026, 12, 31));
        dialog.accept();
    });
    bool closed = false;
    QObject::connect(&window->runs(6), &app::RunController::progressed, [&] {
        // Tries again at each report until close() returns true, and then leaves the window alone.
        if (!closed)
            closed = window->close();
    });
    window->findChild<QPushButton*>(QStringLiteral("btnSiteSest"))->click();
    // Also stops when the run ends without a close, so that case fails on the next check instead
    // of using up the timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed || !window->isRunning(); }, 300'000));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(window->isRunning());
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.shown, 0);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(window->connection().isOpen());
    // The run let go of ends on its own once the server has ended its statement.
    EXPECT_TRUE(QTest::qWaitFor([] { return app::BackgroundWork::pending() == 0; }, 60'000));
}

} // namespace
