#include "app/preview/standardpreviewdialogs.h"

#include "app/preview/exportoptionsdialog.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>
#include <QWidget>

namespace app {

bool StandardPreviewDialogs::setUpPrint(QWidget* parent, QPrinter& printer, int pageCount, int currentPage) {
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pageCount);
    dialog.setFromTo(1, pageCount);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The current page is printed as a range of one page.
    if (printer.printRange() == QPrinter::CurrentPage) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(currentPage, currentPage);
    }
    return true;
}

void StandardPreviewDialogs::setUpPage(QWidget* parent, QPrinter& printer) {
    QPageSetupDialog dialog(&printer, parent);
    dialog.exec();
}

std::optional<ExportOptions> StandardPreviewDialogs::exportOptions(QWidget* parent, ExportFormat format, int pageCount,
                                                                   int currentPage) {
    ExportOptionsDialog dialog(format, pageCount, currentPage, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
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
    QMessageBox::warning(parent, parent ? parent->windowTitle() : QString(), text);
}

bool StandardPreviewDialogs::openExternally(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace app
