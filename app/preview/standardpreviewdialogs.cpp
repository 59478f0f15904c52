/*
 * Asks the user the preview's questions with real dialogs and hands the answers back as plain
 * values, so that the caller never handles a dialog itself. A cancelled question comes back as
 * false, an empty optional or an empty string, and the caller's choices are then left as they
 * were. Nothing is kept between calls: what has to last lives in the printer and the choices
 * passed in by reference.
 */
#include "app/preview/standardpreviewdialogs.h"

#include "app/preview/exportoptionsdialog.h"
#include "app/preview/pagesetupdialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace app {

namespace {

// Looks the text up at run time. QT_TRANSLATE_NOOP at the call sites only marks the text for the
// translation tools, so the context named there must match the one used here, or the lookup finds
// no translation.
QString translated(const char* text) {
    return QCoreApplication::translate("app::StandardPreviewDialogs", text);
}

QString titleOf(QWidget* parent) {
    return parent ? parent->windowTitle() : QString();
}

} // namespace

bool StandardPreviewDialogs::hasPrinter() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// Yes is the default button; closing the box without an answer counts as No.
bool StandardPreviewDialogs::offerPdfInstead(QWidget* parent) {
    return QMessageBox::question(parent, titleOf(parent),
                                 translated(QT_TRANSLATE_NOOP("app::StandardPreviewDialogs",
                                                              "No printer is installed on this computer. Export the "
                                                              "report to a PDF file instead, to print it elsewhere?")),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

// The dialog writes the range and the other settings straight into the printer, while the fitting
// choice travels in choices. The caller reads both only after true.
bool StandardPreviewDialogs::setUpPrint(QWidget* parent, QPrinter& printer, int pageCount, int currentPage,
                                        PrintChoices& choices) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(translated(QT_TRANSLATE_NOOP("app::StandardPreviewDialogs", "Print")));
    dialog.setMinMax(1, pageCount);
    dialog.setFromTo(1, pageCount);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintCollateCopies);
    QWidget* options = makePrintOptions(choices.fitToPrintableArea);
    // The dialog takes ownership of the tab, so its state has to be read before the dialog goes
    // out of scope.
    dialog.setOptionTabs({options});
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choices.fitToPrintableArea = fitChosenIn(options);
    // The current page is printed as a range of one page.
    if (printer.printRange() == QPrinter::CurrentPage) {
        // With page 3 shown the range becomes 3 to 3, so code that prints needs to know page
        // ranges only, not which page was on the screen.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(currentPage, currentPage);
    }
    return true;
}

void StandardPreviewDialogs::setUpPage(QWidget* parent, QPrinter& printer, PrintChoices& choices) {
    PageSetupDialog dialog(printer, choices, parent);
    if (dialog.exec() == QDialog::Accepted)
        choices = dialog.apply();
}

std::optional<ExportOptions> StandardPreviewDialogs::exportOptions(QWidget* parent, ExportFormat format, int pageCount,
                                                                   int currentPage) {
    ExportOptionsDialog dialog(format, pageCount, currentPage, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
}

std::optional<ExportAllChoice> StandardPreviewDialogs::exportAllChoice(QWidget* parent, const QString& folder) {
    // The order matters: the chosen text is compared with these entries by index below, and the
    // first one, PDF, is what remains when no other matches. A new format needs both an entry here
    // and a case there.
    const QStringList formats = {QStringLiteral("PDF"), QStringLiteral("RTF"), QStringLiteral("CSV"),
                                 QStringLiteral("Excel")};
    bool ok = false;
    // The list is not editable, so the answer is one of the entries above.
    const QString format = QInputDialog::getItem(
        parent, translated(QT_TRANSLATE_NOOP("app::StandardPreviewDialogs", "Export all")),
        translated(QT_TRANSLATE_NOOP("app::StandardPreviewDialogs", "Format of the files:")), formats, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    const QString chosen = QFileDialog::getExistingDirectory(
        parent, translated(QT_TRANSLATE_NOOP("app::StandardPreviewDialogs", "Folder for the files")), folder);
    if (chosen.isEmpty())
        return std::nullopt;
    const ExportFormat formatChosen = format == formats[1]   ? ExportFormat::Rtf
                                      : format == formats[2] ? ExportFormat::Csv
                                      : format == formats[3] ? ExportFormat::Xlsx
                                                             : ExportFormat::Pdf;
    return ExportAllChoice{formatChosen, chosen};
}

// No is the default button here, so pressing Enter in haste replaces nothing.
bool StandardPreviewDialogs::confirmReplace(QWidget* parent, const QStringList& existing) {
    const QString text =
        translated(QT_TRANSLATE_NOOP("app::StandardPreviewDialogs", "These files exist already:\n%1\n\nReplace them?"))
            .arg(existing.join(QLatin1Char('\n')));
    return QMessageBox::question(parent, titleOf(parent), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

QString StandardPreviewDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                             const QString& filter) {
    // The file dialog asks before it lets the user pick a file that exists.
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

QString StandardPreviewDialogs::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                             const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

void StandardPreviewDialogs::failure(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, titleOf(parent), text);
}

// fromLocalFile takes the path literally; read as a URL, a name with a # in it would be cut there.
bool StandardPreviewDialogs::openExternally(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace app
