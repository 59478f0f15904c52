#pragma once

#include "app/preview/exchangeexport.h"
#include "app/preview/exportoptions.h"
#include "app/preview/previewdialogs.h"
#include "app/preview/previewitem.h"
#include "reportdoc/document.h"
#include "reportdoc/writeresult.h"

#include <QDialog>
#include <QSet>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QWidget;

namespace app {

class FindBar;
class PageView;

// The preview of one or several prepared reports (the six forms of a period): a list to switch
// between the documents, page navigation, zoom, finding text as it reads on the form, printing,
// page set-up, export to PDF, RTF, CSV and an Excel workbook, and saving and opening a prepared report; with
// several documents also printing and exporting all of them in one step. Opens on the first page
// of the first document, at 100 % when the window has room for the page's width and at the page's
// width otherwise; Esc closes it. Writes files whole or not at all: a failed
// or cancelled print or export is reported as such, never as done.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    // Without dialogs the program's own are used. Items must not be empty.
    PreviewWindow(std::vector<PreviewItem> items, PreviewDialogs* dialogs = nullptr, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    int documentCount() const;
    // Counted from 0.
    int currentDocument() const { return m_currentDocument; }
    void setCurrentDocument(int index);
    QString title() const;

    // The shown document's pages, its page count and shown page (counted from 1).
    const std::vector<reportdoc::Page>& pages() const;
    int pageCount() const { return static_cast<int>(pages().size()); }
    int currentPage() const;
    double zoom() const;
    PageView& view() const { return *m_view; }
    // What the window last said about a finished action ("" while nothing was done).
    QString status() const;
    void setStatus(const QString& text);
    // The configuration file whose [exchange] section names the institute's mapping for the ADX
    // and DHIS2 exports; none: the readable identifiers.
    void setConfigFile(const std::filesystem::path& file) { m_configFile = file; }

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

    // Finds the next cell of the shown document, after the one found last (from the current
    // page at first, going round after the last page), whose text as shown holds `text` in any
    // letter case; shows its page and marks it. False when no cell holds it.
    bool findNext(const QString& text);

    // Through the dialogs; true when the job or file was done.
    bool print();
    void pageSetup();
    bool exportDocument(ExportFormat format);
    // The shown form for the regional institute; false when it has no filled form (a saved
    // report opened), DHIS2 cannot take its period, or the user cancelled.
    bool exportExchange(ExchangeFormat format);
    bool savePrepared();
    bool openPrepared();
    // Every document: printed in one job, or exported into one folder, one file each named by
    // form and period, after one question listing the files that exist already. The files are
    // put in place only when all of them were written.
    bool printAll();
    bool exportAll();

    // The file work behind the dialogs, on the shown document. The file at `path` is replaced
    // only when the whole output was written; otherwise it stays as it was.
    reportdoc::WriteResult writeExport(ExportFormat format, const QString& path, const ExportOptions& options);
    reportdoc::WriteResult writePrepared(const QString& path);
    reportdoc::WriteResult readPrepared(const QString& path);

    // The form of a document as its run filled it; none when the item came without it or the
    // document now shows a file the user opened.
    const reports::forms::FilledForm* filled(int document) const;
    // Named cells of a document highlighted on its pages (cells that changed).
    void setHighlightedCells(int document, const QSet<QString>& names);

    // The printer the window prints on, as set up so far.
    QPrinter& printer();

    // The file name proposed for the shown document in a format's extension, in the folder of
    // the last successful export.
    QString suggestedPath(const QString& extension) const;
    // The folder of the last successful export, save or open (the user's home at first).
    static QString lastFolder();

signals:
    // A document was exported into a file, whole: its index, the file and its kind ("pdf",
    // "rtf", "csv", "xlsx", "adx", "dhis2").
    void exported(int document, const QString& path, const QString& kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Shown;

    void buildActions();
    void setListTitle(int row, const QString& title);
    // The zoom at which the page's width fills the page area.
    double pageWidthZoom() const;
    void showPage();
    void offerToOpen(const QString& path);
    void rememberFolder(const QString& file);
    Shown& shown();
    const Shown& shown() const;
    // Runs a user's action; what it fails with is shown, never thrown into the event loop.
    void guarded(const std::function<void()>& action);
    bool printThese(const std::vector<reportdoc::Page>& pages, int currentPage, bool all);
    // How saving or opening the file the user chose ended: a failure in a message, or the done
    // text in the status row with the file's folder remembered. Whether it was done.
    bool fileDone(const QString& path, const reportdoc::WriteResult& result, const QString& done);

    std::vector<Shown> m_documents;
    int m_currentDocument = 0;
    std::unique_ptr<PreviewDialogs> m_ownDialogs;
    PreviewDialogs* m_dialogs;
    std::unique_ptr<QPrinter> m_printer;
    PrintChoices m_printChoices;
    // Whether the user set the choices in the page set-up; until then fitting follows the printer.
    bool m_printChoicesSet = false;
    bool m_firstShown = false;

    QListWidget* m_documentList;
    QScrollArea* m_scroll;
    PageView* m_view;
    QStackedWidget* m_sidePanels;
    QSpinBox* m_pageNumber;
    QLabel* m_pageTotal;
    QToolButton* m_zoomButton; // the zoom in per cent, with the page's fittings behind it
    FindBar* m_findBar;
    QLabel* m_status;
    QLabel* m_statusLinks;
    QString m_statusText;
    QString m_lastWritten;
    std::vector<QAction*> m_exchangeActions;
    std::vector<QString> m_exchangeTips; // their own tool tips, while they are offered
    std::filesystem::path m_configFile;
};

} // namespace app
