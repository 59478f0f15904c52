#pragma once

#include <QString>

namespace app::cli {

// Why the desktop program could not open its window here, in one sentence; empty when a
// display is there or when that cannot be told before the window toolkit starts (the
// offscreen platform, Windows).
QString missingDisplay();

// From here on, the window toolkit's own abort for a display it cannot reach (a display that
// is named but not running) becomes one line on standard error and exit status 1.
void guardDisplayStart();

} // namespace app::cli
