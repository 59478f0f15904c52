/*
 * Asks a QPrinter set to the named printer on Windows; elsewhere the name goes unused.
 */
#include "app/shared/papersources.h"

namespace app::platform {

QList<QPrinter::PaperSource> choosablePaperSources([[maybe_unused]] const QString& printerName) {
#ifdef Q_OS_WIN
    QPrinter probe;
    probe.setPrinterName(printerName);
    return probe.supportedPaperSources();
#else
    return {};
#endif
}

} // namespace app::platform
