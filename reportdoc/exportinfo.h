#pragma once

#include <QDateTime>
#include <QString>

namespace reportdoc {

// What an exported file says about itself. The caller passes the time, so that exports can be
// reproduced; the author and creator are always this program.
struct ExportInfo {
    QString title;
    QDateTime created;
};

inline constexpr char ProgramName[] = "izvestai";

} // namespace reportdoc
