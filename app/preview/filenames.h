#pragma once

#include <QString>

namespace app {

// A file name made from a text that may come from anywhere (a title, a saved report): only its
// last path part, without characters that file systems refuse (/ \ : * ? " < > | and control
// characters) and without leading dots or trailing dots and blanks; at most 120 characters.
// "report" when nothing is left.
QString safeFileName(const QString& text);

// A title read from a file, fit to show: control characters become blanks, at most 200
// characters.
QString displayTitle(const QString& text);

} // namespace app
