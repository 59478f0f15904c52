#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace app {

class SplashWindow;

// The counted delays between the splash window's steps. Counted, not timed: each delay counts
// a program-wide counter in memory up from zero, so its length depends on the processor.
struct StartupDelays {
    std::array<std::int32_t, 6> counts = {2'000'000'000, 2'000'000'000, 1'000'000'000,
                                          1'000'000'000, 1'000'000'000, 1'000'000'000};
};

// Counts the program-wide delay counter from 0 up to `count`, doing nothing else.
void countedDelay(std::int32_t count);

// The start-up between the application object and its event loop: shows the splash window,
// advances its bar to 1, 6, 13 and 23 with delays between, creates the main window (whose
// connection messages then stand over the splash window), advances to 53, 100 and 100, and
// hides and destroys the splash window. No input is taken from the user meanwhile. `advanced`,
// when set, sees the splash window after each advance. Returns the main window, not yet shown.
std::unique_ptr<QWidget> startUp(const std::function<std::unique_ptr<QWidget>()>& createMainWindow,
                                 const StartupDelays& delays = {},
                                 const std::function<void(const SplashWindow&)>& advanced = {});

} // namespace app
