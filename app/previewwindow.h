#pragma once

#include "app/exportoptions.h"
#include "reportdoc/document.h"
#include "reportdoc/writeresult.h"

#include <QDialog>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QWidget;

namespace app {

class PageView;
class PreviewDialogs;

// The preview of a prepared report: page navigation, zoom, finding text as it reads on the
// form, printing, page set-up, export to PDF, RTF and CSV, and saving and opening a prepared
// report. Opens at 100 % on the first page; Esc closes it. Writes files whole or not at all:
// a failed or cancelled print or export is reported as such, never as done.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    // Without dialogs the program's own are used.
    PreviewWindow(const QString& title, std::vector<reportdoc::Page> pages, PreviewDialogs* dialogs = nullptr,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;

    const std::vector<reportdoc::Page>& pages() const { return m_pages; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // Counted from 1.
    int currentPage() const { return m_current + 1; }
    double zoom() const;
    PageView& view() const { return *m_view; }
    // What the window last said about a finished action ("" while nothing was done).
    QString status() const;

    void goToPage(int page);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();

    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void zoomWholePage();
    void zoomPageWidth();

    // Finds the next cell, after the one found last (from the current page at first, going
    // round after the last page), whose text as shown holds `text` in any letter case; shows
    // its page and marks it. False when no cell holds it.
    bool findNext(const QString& text);

    // Through the dialogs; true when the job or file was done.
    bool print();
    void pageSetup();
    bool exportDocument(ExportFormat format);
    bool savePrepared();
    bool openPrepared();

    // The file work behind the dialogs. The file at `path` is replaced only when the whole
    // output was written; otherwise it stays as it was.
    reportdoc::WriteResult writeExport(ExportFormat format, const QString& path, const ExportOptions& options);
    reportdoc::WriteResult writePrepared(const QString& path);
    reportdoc::WriteResult readPrepared(const QString& path);

private:
    void buildActions();
    void showPage();
    void setStatus(const QString& text);
    QPrinter& printer();
    QString lastFolder() const;
    void rememberFolder(const QString& file);
    QString suggestedPath(const char* extension) const;

    QString m_title;
    std::vector<reportdoc::Page> m_pages;
    std::unique_ptr<PreviewDialogs> m_ownDialogs;
    PreviewDialogs* m_dialogs;
    std::unique_ptr<QPrinter> m_printer;
    int m_current = 0;
    // The last hit of findNext: page and cell index.
    int m_foundPage = -1;
    int m_foundCell = -1;

    QScrollArea* m_scroll;
    PageView* m_view;
    QSpinBox* m_pageNumber;
    QLabel* m_pageTotal;
    QLabel* m_zoomLabel;
    QWidget* m_findBar;
    QLineEdit* m_findText;
    QLabel* m_status;
};

} // namespace app
