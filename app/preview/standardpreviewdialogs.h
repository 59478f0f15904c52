#pragma once

#include "app/preview/previewdialogs.h"

namespace app {

// The program's own dialogs: the system's print dialog with the forms' own choices, the page
// set-up and export options dialogs, file dialogs and message boxes.
class StandardPreviewDialogs : public PreviewDialogs {
public:
    bool hasPrinter() override;
    bool offerPdfInstead(QWidget* parent) override;
    bool setUpPrint(QWidget* parent, QPrinter& printer, int pageCount, int currentPage, PrintChoices& choices) override;
    void setUpPage(QWidget* parent, QPrinter& printer, PrintChoices& choices) override;
    std::optional<ExportOptions> exportOptions(QWidget* parent, ExportFormat format, int pageCount,
                                               int currentPage) override;
    std::optional<ExportAllChoice> exportAllChoice(QWidget* parent, const QString& folder) override;
    bool confirmReplace(QWidget* parent, const QStringList& existing) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    void failure(QWidget* parent, const QString& text) override;
    bool openExternally(const QString& path) override;
};

} // namespace app
