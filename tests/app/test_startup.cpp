/*
 * Runs the program's start-up sequence with shortened delays and checks the splash window shown
 * meanwhile. Each test hands app::startUp a factory for the main window and a callback that
 * receives the splash window at each advance. The splash window exists only while startUp runs, so
 * its state is examined inside those callbacks, or copied out there and judged after the return.
 */
#include "app/main/splashwindow.h"
#include "app/main/startup.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Finds the splash window by its object name among the existing top-level widgets, hidden ones
// included, so a caller that needs it on screen must also ask isVisible(). Null means that no such
// widget exists; the pointer does not pass ownership.
QWidget* splashOnScreen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmLoading"))
            return w;
    return nullptr;
}

// Short delays stand in for the program's counts; the steps and the bar are the same.
constexpr app::StartupDelays ShortDelays{{1000, 1000, 500, 500, 500, 500}};

TEST(Startup, AdvancesTheBarAndCreatesTheMainWindowUnderTheSplashWindow) {
    std::vector<int> positions;
    int positionAtCreation = -1;
    bool splashVisibleAtCreation = false;
    QWidget* created = nullptr;

    std::unique_ptr<QWidget> mainWindow = app::startUp(
        [&] {
            // back() on an empty vector is undefined, so a factory called before the first advance
            // records 0.
            positionAtCreation = positions.empty() ? 0 : positions.back();
            const QWidget* splash = splashOnScreen();
            splashVisibleAtCreation = splash && splash->isVisible();
            auto window = std::make_unique<QWidget>();
            // The raw address outlives the move of ownership to startUp, so the test can tell that
            // the very same window comes back.
            created = window.get();
            return window;
        },
        ShortDelays, [&](const app::SplashWindow& splash) { positions.push_back(splash.position()); });

    // Order and count both matter: seven reports, the last two both at 100. The factory has to run
    // after the report of 23 and before that of 53.
    EXPECT_EQ(positions, (std::vector<int>{1, 6, 13, 23, 53, 100, 100}));
    EXPECT_EQ(positionAtCreation, 23);
    EXPECT_TRUE(splashVisibleAtCreation);
    EXPECT_EQ(mainWindow.get(), created);
    EXPECT_FALSE(mainWindow->isVisible()) << "the event loop's caller shows the main window";
    EXPECT_EQ(splashOnScreen(), nullptr) << "the splash window is destroyed";
}

TEST(Startup, SplashWindowLayout) {
    bool checked = false;
    app::startUp([] { return std::make_unique<QWidget>(); }, ShortDelays,
                 [&](const app::SplashWindow& splash) {
                     // The callback runs at every advance, but the layout is checked at the first
                     // one only. The flag is set before the assertions, because a failed ASSERT
                     // leaves just this lambda and startUp goes on calling it.
                     if (checked)
                         return;
                     checked = true;
                     EXPECT_TRUE(splash.isVisible());
                     EXPECT_EQ(splash.objectName(), QStringLiteral("frmLoading"));
                     EXPECT_EQ(splash.size(), QSize(494, 152));
                     EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
                     EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);

                     const auto* panel1 = splash.findChild<QFrame*>(QStringLiteral("Panel1"));
                     ASSERT_NE(panel1, nullptr);
                     EXPECT_EQ(panel1->geometry(), QRect(15, 20, 465, 101));
                     const auto* label1 = panel1->findChild<QLabel*>(QStringLiteral("Label1"));
                     const auto* label2 = panel1->findChild<QLabel*>(QStringLiteral("Label2"));
                     ASSERT_TRUE(label1 && label2);
                     // The stored "Ve molime po~ekajte" and "se startuva programot ..." as the MAC C face draws them.
                     EXPECT_EQ(label1->text(), QStringLiteral("Ве молиме почекајте"));
                     EXPECT_EQ(label2->text(), QStringLiteral("се стартува програмот ..."));
                     EXPECT_EQ(label1->geometry(), QRect(1, 1, 463, 42));
                     EXPECT_EQ(label2->geometry(), QRect(0, 48, 444, 42));

                     const auto* bar = splash.findChild<QProgressBar*>(QStringLiteral("Start"));
                     ASSERT_NE(bar, nullptr);
                     EXPECT_EQ(bar->geometry(), QRect(15, 120, 465, 17));
                     EXPECT_EQ(bar->minimum(), 0);
                     EXPECT_EQ(bar->maximum(), 100);

                     // The four pieces close the 494 by 152 border without overlap: 17 + 119 + 16
                     // = 152 in height, and the right piece ends at 480 + 14 = 494.
                     const std::pair<const char*, QRect> frame[] = {{"FrameTop", {0, 0, 494, 17}},
                                                                    {"FrameBottom", {0, 136, 494, 16}},
                                                                    {"FrameLeft", {0, 17, 14, 119}},
                                                                    {"FrameRight", {480, 17, 14, 119}}};
                     for (const auto& [name, at] : frame) {
                         const auto* part = splash.findChild<QFrame*>(QString::fromLatin1(name));
                         ASSERT_NE(part, nullptr) << name;
                         EXPECT_EQ(part->geometry(), at) << name;
                     }
                 });
    // Without this, a start-up that never called back would pass with nothing checked.
    EXPECT_TRUE(checked);
}

// What reached the screen after each advance is the whole window as it stands then: frame,
// texts and the bar at its new position, not a black or stale rectangle. (A few pixels at the
// bar's rounded ends may be blended differently on the two devices.)
TEST(Startup, SplashWindowIsOnTheScreenAfterEveryAdvance) {
    std::vector<std::pair<int, qsizetype>> differing; // position, pixels
    app::startUp([] { return std::make_unique<QWidget>(); }, ShortDelays, [&](const app::SplashWindow& splash) {
        const QImage onScreen = QGuiApplication::primaryScreen()
                                    ->grabWindow(splash.winId())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        // grab() is not const, hence the cast; it renders the widget anew, giving the picture to
        // compare the screen with.
        const QImage drawn =
            const_cast<app::SplashWindow&>(splash).grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Starts from the full count, 494 * 152 = 75088 at the expected size, so that a capture of
        // another size counts as wholly different and pixel() is never asked beyond an image.
        qsizetype pixels = drawn.width() * drawn.height();
        if (onScreen.size() == drawn.size()) {
            pixels = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    pixels += onScreen.pixel(x, y) != drawn.pixel(x, y);
        }
        // Sixteen differing pixels still pass; the seventeenth records the advance.
        if (pixels > 16)
            differing.emplace_back(splash.position(), pixels);
    });
    for (const auto& [position, pixels] : differing)
        ADD_FAILURE() << "at position " << position << ", " << pixels << " pixels on the screen differ from the window";
}

} // namespace
