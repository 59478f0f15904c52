/*
 * Runs the start-up sequence on the calling thread: the splash window's bar moves on between
 * counted busy loops, and the given factory makes the main window part of the way through. Events
 * are handled here only by the first processEvents() call and while the splash window paints, not
 * during the loops.
 */
#include "app/main/startup.h"

#include "app/main/splashwindow.h"

#include <QCoreApplication>

namespace app {

namespace {

// In memory, so that every step of a delay is a store and a load.
volatile std::int32_t delayCounter = 0;

} // namespace

void countedDelay(std::int32_t count) {
    delayCounter = 0;
    // The loop ends only on equality, so the count must not be negative; 0 returns at once.
    while (delayCounter != count)
        delayCounter = delayCounter + 1;
}

std::unique_ptr<QWidget> startUp(const std::function<std::unique_ptr<QWidget>()>& createMainWindow,
                                 const StartupDelays& delays,
                                 const std::function<void(const SplashWindow&)>& advanced) {
    auto splash = std::make_unique<SplashWindow>();
    QCoreApplication::processEvents();
    splash->show();
    splash->raise();
    splash->paintNow();

    auto advance = [&](int step) {
        splash->advance(step);
        if (advanced)
            advanced(*splash);
    };
    advance(1);
    countedDelay(delays.counts[0]);
    advance(5);
    countedDelay(delays.counts[1]);
    advance(7);
    countedDelay(delays.counts[2]);
    advance(10);
    std::unique_ptr<QWidget> mainWindow = createMainWindow();
    countedDelay(delays.counts[3]);
    advance(30);
    countedDelay(delays.counts[4]);
    // 53 + 50 would be 103; the splash window holds the bar at 100.
    advance(50);
    countedDelay(delays.counts[5]);
    advance(80);

    splash->hide();
    splash.reset();
    return mainWindow;
}

} // namespace app
