#pragma once

#include "app/preview/previewdialogs.h"

namespace app {

// The program's own dialogs: the system's print and page set-up dialogs, the export options
// dialog, file dialogs and a warning box.
class StandardPreviewDialogs : public PreviewDialogs {
public:
    bool setUpPrint(QWidget* parent, QPrinter& printer, int pageCount, int currentPage) override;
    void setUpPage(QWidget* parent, QPrinter& printer) override;
    std::optional<ExportOptions> exportOptions(QWidget* parent, ExportFormat format, int pageCount,
                                               int currentPage) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    void failure(QWidget* parent, const QString& text) override;
    bool openExternally(const QString& path) override;
};

} // namespace app
