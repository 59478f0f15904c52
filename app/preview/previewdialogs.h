#pragma once

#include "app/preview/exportoptions.h"

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace app {

// The dialogs through which the preview window asks the user; tests answer them without
// windows.
class PreviewDialogs {
public:
    virtual ~PreviewDialogs() = default;

    // Sets up the printer (printer, page range, copies); false when the user cancelled.
    virtual bool setUpPrint(QWidget* parent, QPrinter& printer, int pageCount, int currentPage) = 0;
    virtual void setUpPage(QWidget* parent, QPrinter& printer) = 0;
    // None when the user cancelled.
    virtual std::optional<ExportOptions> exportOptions(QWidget* parent, ExportFormat format, int pageCount,
                                                       int currentPage) = 0;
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
