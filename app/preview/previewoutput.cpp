// The ways a form leaves the preview: printing, export to files, export all, and saved reports.
#include "app/preview/previewwindow.h"
#include "app/preview/previewshown.h"

#include "app/preview/filenames.h"
#include "app/preview/findbar.h"
#include "app/preview/pageview.h"
#include "app/preview/savedreport.h"
#include "app/preview/standardpreviewdialogs.h"
#include "app/shared/exportfolder.h"
#include "reportdoc/exportinfo.h"
#include "reportdoc/macctext.h"
#include "reportdoc/outputset.h"
#include "reportdoc/pageprinting.h"
#include "reportdoc/pdfwriter.h"
#include "reportdoc/preparedfile.h"
#include "reportdoc/rtfwriter.h"
#include "reportdoc/xlsxwriter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <new>

namespace app {

using reportdoc::WriteResult;

namespace {


// Serves both as the suffix of the files written here and as the format name the exported signal
// carries. A value outside the enumeration gives an empty string.
QString extension(ExportFormat format) {
    switch (format) {
    case ExportFormat::Pdf:
        return QStringLiteral("pdf");
    case ExportFormat::Rtf:
        return QStringLiteral("rtf");
    case ExportFormat::Csv:
        return QStringLiteral("csv");
    case ExportFormat::Xlsx:
        return QStringLiteral("xlsx");
    }
    return {};
}

// Hands the pages to the writer of the chosen format. Title and time of writing go only into PDF
// and RTF, the encoding only into CSV. The word "Form" is translated in PreviewWindow's context by
// hand, because a free function has no tr() of that class.
reportdoc::WriteResult writeFormat(ExportFormat format, const std::vector<reportdoc::Page>& pages, QIODevice& out,
                                   const QString& title, reportdoc::CsvEncoding encoding) {
    const reportdoc::ExportInfo info{title, QDateTime::currentDateTime()};
    switch (format) {
    case ExportFormat::Pdf:
        return reportdoc::writePdf(pages, out, info);
    case ExportFormat::Rtf:
        return reportdoc::writeRtf(pages, out, info);
    case ExportFormat::Csv:
        return reportdoc::writeCsv(pages, out, encoding);
    case ExportFormat::Xlsx:
        return reportdoc::writeXlsx(pages, out, QCoreApplication::translate("app::PreviewWindow", "Form"));
    }
    return {};
}

// Shows the wait cursor for the length of a scope. Qt keeps override cursors on a stack, so each
// set needs exactly one restore, also when a writer throws; a copy would restore twice and is
// therefore forbidden. The callers open a block for it, so that the normal cursor is back before a
// failure message appears.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// Creates the printer on first use and keeps it, so that page setup and later print runs work on
// the same object.
QPrinter& PreviewWindow::printer() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool PreviewWindow::print() {
    return printThese(pages(), currentPage(), false);
}

// Joins the pages of the documents in list order into one print job. The page offered as current
// is 1, and the last argument makes the way without a printer export every document rather than
// the shown one.
bool PreviewWindow::printAll() {
    std::vector<reportdoc::Page> all;
    for (const Shown& document : m_documents)
        all.insert(all.end(), document.pages.begin(), document.pages.end());
    return printThese(all, 1, true);
}

bool PreviewWindow::printThese(const std::vector<reportdoc::Page>& chosen, int current, bool all) {
    if (chosen.empty())
        return false;
    // Without a printer the user may take PDF files instead; the result is then that of the
    // export, so false can also mean that its dialog was cancelled.
    if (!m_dialogs->hasPrinter()) {
        if (!m_dialogs->offerPdfInstead(this))
            return false;
        return all ? exportAll() : exportDocument(ExportFormat::Pdf);
    }
    QPrinter& target = printer();
    // Unless the user decided, the page is fitted where this printer would cut it.
    if (!m_printChoicesSet)
        m_printChoices.fitToPrintableArea = reportdoc::printerCutsPages(chosen, reportdoc::unprintableMargins(target));
    if (!m_dialogs->setUpPrint(this, target, static_cast<int>(chosen.size()), current, m_printChoices))
        return false;
    WriteResult result;
    {
        WaitCursor wait;
        result = reportdoc::printPages(chosen, target, m_printChoices.fitToPrintableArea);
    }
    if (!result) {
        setStatus({});
        m_dialogs->failure(this, result.message);
        return false;
    }
    setStatus(tr("Sent to the printer."));
    return true;
}

void PreviewWindow::pageSetup() {
    QPrinter& target = printer();
    if (!m_printChoicesSet)
        m_printChoices.fitToPrintableArea = reportdoc::printerCutsPages(pages(), reportdoc::unprintableMargins(target));
    const PrintChoices before = m_printChoices;
    m_dialogs->setUpPage(this, target, m_printChoices);
    // Only a changed value counts as the user's decision, and it stays one: if the check gives
    // true and the user turns fitting off, neither this method nor printThese works it out again.
    // Leaving the value as it was keeps the automatic choice.
    m_printChoicesSet = m_printChoicesSet || m_printChoices.fitToPrintableArea != before.fitToPrintableArea;
}

// Asks for folder and format, builds the target paths, has replacements confirmed in one question
// and then writes the documents as a set. Folder, status and signals follow only after the commit,
// so a failure reports no file as exported.
bool PreviewWindow::exportAll() {
    const std::optional<ExportAllChoice> choice = m_dialogs->exportAllChoice(this, lastFolder());
    if (!choice)
        return false;
    const QDir folder(choice->folder);
    std::vector<QString> paths;
    QStringList existing;
    for (const Shown& document : m_documents) {
        // Both places are filled in one arg call, so a percent sign with a digit in the base name
        // is not taken for a place marker.
        paths.push_back(folder.filePath(QStringLiteral("%1.%2").arg(document.baseFileName, extension(choice->format))));
        if (QFileInfo::exists(paths.back()))
            existing << native(paths.back());
    }
    if (!existing.isEmpty() && !m_dialogs->confirmReplace(this, existing))
        return false;

    // Every file is written beside its place first; none is put in place unless all were written.
    reportdoc::OutputSet files;
    WriteResult result;
    {
        WaitCursor wait;
        for (std::size_t i = 0; i < m_documents.size() && result; ++i) {
            result = files.add(paths[i], [&](QIODevice& out) {
                // No page range or encoding is asked for here: whole documents go out, and CSV
                // gets a byte order mark by which spreadsheet programs recognise UTF-8.
                return writeFormat(choice->format, m_documents[i].pages, out, m_documents[i].title,
                                   reportdoc::CsvEncoding::Utf8WithBom);
            });
        }
        if (result)
            result = files.commit();
    }
    if (!result) {
        setStatus({});
        m_dialogs->failure(this, result.message);
        return false;
    }
    // front() needs at least one path; the constructor sees to that by adding an empty document
    // when it was given none.
    rememberFolder(paths.front());
    setStatus(tr("Exported %1 files to %2.").arg(paths.size()).arg(native(folder.path())));
    // Comes after setStatus, which hides the links that this call shows. With several files
    // written, the link to the file opens the first.
    offerToOpen(paths.front());
    for (std::size_t i = 0; i < paths.size(); ++i)
        emit exported(static_cast<int>(i), paths[i], extension(choice->format));
    return true;
}

QString PreviewWindow::lastFolder() {
    return rememberedExportFolder();
}

void PreviewWindow::rememberFolder(const QString& file) {
    rememberExportFolder(file);
}

QString PreviewWindow::suggestedPath(const QString& extension) const {
    return QDir(lastFolder()).filePath(QStringLiteral("%1.%2").arg(shown().baseFileName, extension));
}

// Asks for the options first and then for the file name. Giving up either dialog returns false
// without touching the status line.
bool PreviewWindow::exportDocument(ExportFormat format) {
    if (pages().empty())
        return false;
    const std::optional<ExportOptions> options = m_dialogs->exportOptions(this, format, pageCount(), currentPage());
    if (!options)
        return false;
    QString caption;
    QString filter;
    switch (format) {
    case ExportFormat::Pdf:
        caption = tr("Export to PDF");
        filter = tr("PDF files (*.pdf)");
        break;
    case ExportFormat::Rtf:
        caption = tr("Export to RTF");
        filter = tr("RTF files (*.rtf)");
        break;
    case ExportFormat::Csv:
        caption = tr("Export to CSV");
        filter = tr("CSV files (*.csv)");
        break;
    case ExportFormat::Xlsx:
        caption = tr("Export to Excel");
        filter = tr("Excel workbooks (*.xlsx)");
        break;
    }
    const QString path = m_dialogs->saveFileName(this, caption, suggestedPath(extension(format)), filter);
    if (path.isEmpty())
        return false;
    const WriteResult result = writeExport(format, path, *options);
    if (!result) {
        setStatus({});
        m_dialogs->failure(this, result.message);
        return false;
    }
    rememberFolder(path);
    setStatus(tr("Exported to %1.").arg(native(path)));
    offerToOpen(path);
    emit exported(m_currentDocument, path, extension(format));
    return true;
}

// Exports the filled form's data instead of its pages, so a document without them, such as a
// report opened from a file, returns false at once.
bool PreviewWindow::exportExchange(ExchangeFormat format) {
    if (!shown().filled)
        return false;
    if (const QString refusal = ExchangeExport::refusal(*shown().filled); !refusal.isEmpty()) {
        m_dialogs->failure(this, refusal);
        return false;
    }
    const QString path = m_dialogs->saveFileName(this, ExchangeExport::caption(format),
                                                 suggestedPath(ExchangeExport::extension(format)),
                                                 ExchangeExport::filter(format));
    if (path.isEmpty())
        return false;
    const WriteResult result = ExchangeExport::write(format, *shown().filled, path, m_configFile);
    if (!result) {
        setStatus({});
        m_dialogs->failure(this, result.message);
        return false;
    }
    rememberFolder(path);
    setStatus(result.message);
    emit exported(m_currentDocument, path, format == ExchangeFormat::Adx ? QStringLiteral("adx") : QStringLiteral("dhis2"));
    return true;
}

WriteResult PreviewWindow::writeExport(ExportFormat format, const QString& path, const ExportOptions& options) {
    // Page numbers count from 1 and both ends belong to the range. This check must precede the
    // iterator arithmetic below, which would otherwise reach outside the vector.
    if (options.firstPage < 1 || options.lastPage > pageCount() || options.firstPage > options.lastPage)
        return WriteResult::failure(tr("The chosen page range holds no page of this report."));
    // The last page needs no minus one because the end iterator is exclusive: pages 2 to 4 give
    // begin + 1 up to begin + 4, the indices 1, 2 and 3.
    const std::vector<reportdoc::Page> chosen(pages().begin() + (options.firstPage - 1),
                                              pages().begin() + options.lastPage);

    // Two steps: the content written, then the file put in place. A minimum duration of 0 brings
    // the dialog up at once instead of after Qt's usual delay.
    QProgressDialog progress(tr("Exporting %1 ...").arg(QFileInfo(path).fileName()), tr("Cancel"), 0, 2, this);
    progress.setObjectName(QStringLiteral("exportProgress"));
    progress.setWindowTitle(title());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);

    reportdoc::OutputSet file;
    WriteResult result;
    {
        WaitCursor wait;
        result = file.add(path, [&](QIODevice& out) { return writeFormat(format, chosen, out, title(), options.encoding); });
    }
    // For a modal progress dialog setValue handles waiting events, so a click on Cancel made
    // during the writing is noticed here. The test that follows is the last chance to stop before
    // the commit.
    progress.setValue(1);
    if (result && progress.wasCanceled())
        result = WriteResult::failure(tr("The export was cancelled; no file was written."));
    if (result)
        result = file.commit();
    if (!result)
        return result;
    progress.setValue(2);
    return {};
}

bool PreviewWindow::savePrepared() {
    const QString path =
        m_dialogs->saveFileName(this, tr("Save report"), suggestedPath(savedReportExtension()), savedReportFilter());
    // An empty path ends the expression before anything is written. Otherwise writePrepared has
    // already run when fileDone starts, as its result is an argument.
    return !path.isEmpty() && fileDone(path, writePrepared(path), tr("Saved to %1.").arg(native(path)));
}

bool PreviewWindow::openPrepared() {
    const QString path = m_dialogs->openFileName(this, tr("Open report"), lastFolder(), savedReportFilter());
    return !path.isEmpty() && fileDone(path, readPrepared(path), tr("Opened %1.").arg(native(path)));
}

bool PreviewWindow::fileDone(const QString& path, const WriteResult& result, const QString& done) {
    if (!result) {
        setStatus({});
        m_dialogs->failure(this, result.message);
        return false;
    }
    rememberFolder(path);
    setStatus(done);
    return true;
}

WriteResult PreviewWindow::writePrepared(const QString& path) {
    // The title goes into the file as UTF-8; the account once it has been read.
    reportdoc::PreparedDocument saved{title().toUtf8().toStdString(), pages()};
    // Both the function and its result may be missing, and the report is then saved without an
    // account.
    if (shown().account)
        if (const std::optional<explain::AccountView> account = shown().account())
            saved.account = preparedAccount(*account);
    reportdoc::OutputSet file;
    const WriteResult result =
        file.add(path, [&](QIODevice& out) { return reportdoc::savePrepared(saved, out); });
    return result ? file.commit() : result;
}

// Replaces the shown document in place, without a new entry in the list. The result of reading is
// tested before the first field changes, so a failed read leaves the document as it was.
WriteResult PreviewWindow::readPrepared(const QString& path) {
    SavedReport opened = readSavedReport(path);
    if (!opened.item)
        return WriteResult::failure(opened.message);
    PreviewItem& item = *opened.item;
    Shown& document = shown();
    document.title = item.title;
    document.baseFileName = item.baseFileName;
    // The view was given a pointer into the old pages, which this assignment ends; showPage below
    // must hand it a new one.
    document.pages = item.document.prepare();
    // What stood behind the run's cells does not belong to a file's pages; its account does,
    // when the file keeps one.
    document.onCellActivated = nullptr;
    document.filled.reset();
    document.account = std::move(item.account);
    document.highlighted.clear();
    m_view->setHighlightedCells({});
    // The panel is made with the stack as its parent and may still be null; the stack is then
    // hidden, so that the former report's panel does not stay in view.
    document.sidePanel = item.makeSidePanel ? item.makeSidePanel(m_sidePanels) : nullptr;
    if (document.sidePanel) {
        m_sidePanels->addWidget(document.sidePanel);
        m_sidePanels->setCurrentWidget(document.sidePanel);
    }
    m_sidePanels->setVisible(document.sidePanel != nullptr);
    document.current = 0;
    // The last hit was an index into the former pages; -1 makes the next search start at the shown
    // page.
    document.foundPage = document.foundCell = -1;
    setListTitle(m_currentDocument, document.title);
    setWindowTitle(document.title);
    showPage();
    return {};
}

} // namespace app
