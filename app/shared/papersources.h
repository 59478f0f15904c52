#pragma once

#include <QList>
#include <QPrinter>
#include <QString>

namespace app::platform {

// The paper sources (trays) the named printer offers for the program to choose: only the Windows
// printing system takes the paper source from the program; elsewhere the printer's own settings
// decide, and the list is empty.
QList<QPrinter::PaperSource> choosablePaperSources(const QString& printerName);

} // namespace app::platform
