#pragma once

#include "app/preview/exportoptions.h"

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

namespace app {

// What the user chose for printing besides the printer's own settings.
struct PrintChoices {
    // Scale each page down so that nothing falls on the printer's unprintable edges.
    bool fitToPrintableArea = false;
};

// Where "export all" writes: one file per document in a folder, in one format.
struct ExportAllChoice {
    ExportFormat format = ExportFormat::Pdf;
    QString folder;
};

// The dialogs through which the preview window asks the user; tests answer them without
// windows.
class PreviewDialogs {
public:
    virtual ~PreviewDialogs() = default;

    // Whether any printer is installed.
    virtual bool hasPrinter() = 0;
    // No printer is installed: true when the user takes a PDF export instead.
    virtual bool offerPdfInstead(QWidget* parent) = 0;
    // Sets up the printer (printer, page range, copies) and the choices; false when the user
    // cancelled.
    virtual bool setUpPrint(QWidget* parent, QPrinter& printer, int pageCount, int currentPage,
                            PrintChoices& choices) = 0;
    // Printer, paper source and the choices; nothing else has an effect on the forms.
    virtual void setUpPage(QWidget* parent, QPrinter& printer, PrintChoices& choices) = 0;
    // None when the user cancelled.
    virtual std::optional<ExportOptions> exportOptions(QWidget* parent, ExportFormat format, int pageCount,
                                                       int currentPage) = 0;
    // The format and folder of "export all", starting in `folder`; none when cancelled.
    virtual std::optional<ExportAllChoice> exportAllChoice(QWidget* parent, const QString& folder) = 0;
    // Some of the files to be written exist already: true when they may be replaced.
    virtual bool confirmReplace(QWidget* parent, const QStringList& existing) = 0;
    // The file to write; asks before an existing file is replaced. Empty when cancelled.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                 const QString& filter) = 0;
    // Empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    // Something the user asked for did not happen, and why.
    virtual void failure(QWidget* parent, const QString& text) = 0;
    // Opens a written file, or a folder, in the program the system has for it; false when
    // nothing could open it.
    virtual bool openExternally(const QString& path) = 0;
};

} // namespace app
