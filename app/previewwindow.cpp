/*
 * Shows a prepared report page by page and lets the user turn pages, zoom, search, print, export
 * and save it, or open another. The list of pages and the index of the shown one are the shared
 * state: goToPage, findNext and readPrepared change the index and then call showPage, which brings
 * the view, the page number and the buttons into line. User actions ask through the dialogs object
 * first; writeExport, writePrepared and readPrepared then do the file work and answer with a
 * WriteResult, which the action turns into a status text or a failure message.
 */
#include "app/previewwindow.h"

#include "app/pageview.h"
#include "app/standardpreviewdialogs.h"
#include "reportdoc/exportinfo.h"
#include "reportdoc/macctext.h"
#include "reportdoc/pageprinting.h"
#include "reportdoc/pdfwriter.h"
#include "reportdoc/preparedfile.h"
#include "reportdoc/rtfwriter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace app {

using reportdoc::WriteResult;

namespace {

// Must stay in ascending order, because zoomIn and zoomOut search it by bisection.
constexpr std::array<double, 10> ZoomSteps = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0};
// Lies below the smallest step, since fitting a page into a small window may need less than 25 %.
constexpr double MinZoom = 0.1;
constexpr double MaxZoom = 4.0;
constexpr char FolderKey[] = "preview/lastFolder";
constexpr char PreparedExtension[] = "izvr";

struct FormatInfo {
    const char* extension;
    const char* caption;
    const char* filter;
};

// The texts are plain literals that callers turn into strings with latin1. A value outside the
// enumeration gets empty texts.
FormatInfo formatInfo(ExportFormat format) {
    switch (format) {
    case ExportFormat::Pdf:
        return {"pdf", "Export to PDF", "PDF files (*.pdf)"};
    case ExportFormat::Rtf:
        return {"rtf", "Export to RTF", "RTF files (*.rtf)"};
    case ExportFormat::Csv:
        return {"csv", "Export to CSV", "CSV files (*.csv)"};
    }
    return {"", "", ""};
}

QString latin1(const char* text) {
    return QString::fromLatin1(text);
}

// Shows the wait cursor for the length of a scope. Qt stacks override cursors, so each one set
// must be restored exactly once; the destructor does that on every way out, and copying is barred
// because a copy would restore a second time.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

PreviewWindow::PreviewWindow(const QString& title, std::vector<reportdoc::Page> pages, PreviewDialogs* dialogs,
                             QWidget* parent)
    : QDialog(parent), m_title(title), m_pages(std::move(pages)), m_dialogs(dialogs) {
    // m_dialogs is the pointer used everywhere; m_ownDialogs only keeps the default object alive.
    // Dialogs passed in stay the caller's and must live as long as the window uses them.
    if (!m_dialogs) {
        m_ownDialogs = std::make_unique<StandardPreviewDialogs>();
        m_dialogs = m_ownDialogs.get();
    }
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("%1 - Preview").arg(m_title));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageArea"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Made without a parent, because the scroll area takes ownership in setWidget.
    m_view = new PageView;
    m_view->setObjectName(QStringLiteral("pageView"));
    m_scroll->setWidget(m_view);

    m_pageNumber = new QSpinBox(this);
    m_pageNumber->setObjectName(QStringLiteral("pageNumber"));
    // Without this, typing 12 would report 1 first and show page 1 on the way.
    m_pageNumber->setKeyboardTracking(false);
    m_pageTotal = new QLabel(this);
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
    // Reserves room for three digits, so the buttons to the right do not shift when the zoom goes
    // from 75 % to 100 %.
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("000 %")));

    m_findBar = new QWidget(this);
    m_findBar->setObjectName(QStringLiteral("findBar"));
    m_findText = new QLineEdit(m_findBar);
    m_findText->setObjectName(QStringLiteral("findText"));
    m_findText->setPlaceholderText(QStringLiteral("Text to find"));
    auto* findButton = new QPushButton(QStringLiteral("Find &next"), m_findBar);
    findButton->setObjectName(QStringLiteral("findButton"));
    auto* findLayout = new QHBoxLayout(m_findBar);
    findLayout->setContentsMargins(4, 2, 4, 2);
    findLayout->addWidget(new QLabel(QStringLiteral("Find:"), m_findBar));
    findLayout->addWidget(m_findText, 1);
    findLayout->addWidget(findButton);
    m_findBar->hide();
    connect(m_findText, &QLineEdit::returnPressed, this, [this] { findNext(m_findText->text()); });
    connect(findButton, &QPushButton::clicked, this, [this] { findNext(m_findText->text()); });

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));

    // Has to come after the page number, page total and zoom labels exist, since it puts them on
    // the toolbar, and before the lines below, since it installs the layout they fetch.
    buildActions();

    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_findBar);
    layout->addWidget(m_status);

    // Runs for numbers the user enters; showPage blocks the signal when it sets the number itself.
    // The comparison skips a redraw, and the jump to the top of the page, when the page is shown
    // already.
    connect(m_pageNumber, &QSpinBox::valueChanged, this, [this](int page) {
        if (page != currentPage())
            goToPage(page);
    });

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableGeometry().size();
        resize(std::min(available.width(), m_view->sizeHint().width() + 60),
               std::min(available.height(), m_view->sizeHint().height() + 140));
    }
    setZoom(1.0);
    // Sets up the page number's range and the state of the page buttons, so it needs the named
    // actions that buildActions made.
    showPage();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::buildActions() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(bar);

    // Makes one action, owned by the window, and puts it on the toolbar in the order of the calls.
    // The object name is more than a label: showPage finds the page actions by it, so renaming one
    // here means renaming it there. The action is returned for callers that want to add to it.
    auto add = [this, bar](const char* name, const QString& text, QKeySequence key, auto slot) {
        auto* action = new QAction(text, this);
        action->setObjectName(latin1(name));
        if (!key.isEmpty()) {
            action->setShortcut(key);
            action->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        }
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        bar->addAction(action);
        return action;
    };
    add("actionPrint", QStringLiteral("Print"), QKeySequence::Print, [this] { print(); });
    add("actionPageSetup", QStringLiteral("Page setup"), {}, [this] { pageSetup(); });
    bar->addSeparator();
    add("actionExportPdf", QStringLiteral("PDF"), {}, [this] { exportDocument(ExportFormat::Pdf); });
    add("actionExportRtf", QStringLiteral("RTF"), {}, [this] { exportDocument(ExportFormat::Rtf); });
    add("actionExportCsv", QStringLiteral("CSV"), {}, [this] { exportDocument(ExportFormat::Csv); });
    add("actionSave", QStringLiteral("Save"), QKeySequence::Save, [this] { savePrepared(); });
    add("actionOpen", QStringLiteral("Open"), QKeySequence::Open, [this] { openPrepared(); });
    bar->addSeparator();
    add("actionFind", QStringLiteral("Find"), QKeySequence::Find, [this] {
        m_findBar->show();
        m_findText->setFocus();
        m_findText->selectAll();
    });
    add("actionFindNext", QStringLiteral("Find next"), QKeySequence::FindNext, [this] {
        // With nothing to search for yet, the find bar opens instead, so the key is useful before
        // the first search too.
        if (m_findText->text().isEmpty()) {
            m_findBar->show();
            m_findText->setFocus();
        } else {
            findNext(m_findText->text());
        }
    });
    bar->addSeparator();
    add("actionFirstPage", QStringLiteral("|<"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { firstPage(); });
    add("actionPreviousPage", QStringLiteral("<"), QKeySequence(Qt::Key_PageUp), [this] { previousPage(); });
    bar->addWidget(m_pageNumber);
    bar->addWidget(m_pageTotal);
    add("actionNextPage", QStringLiteral(">"), QKeySequence(Qt::Key_PageDown), [this] { nextPage(); });
    add("actionLastPage", QStringLiteral(">|"), QKeySequence(Qt::CTRL | Qt::Key_End), [this] { lastPage(); });
    bar->addSeparator();
    QAction* in = add("actionZoomIn", QStringLiteral("+"), QKeySequence::ZoomIn, [this] { zoomIn(); });
    // setShortcuts replaces the key set by add, so that key is listed again. Ctrl with = is added
    // because on many keyboards + shares that key and would need Shift.
    in->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    add("actionZoomOut", QStringLiteral("-"), QKeySequence::ZoomOut, [this] { zoomOut(); });
    bar->addWidget(m_zoomLabel);
    add("actionWholePage", QStringLiteral("Whole page"), {}, [this] { zoomWholePage(); });
    add("actionPageWidth", QStringLiteral("Page width"), {}, [this] { zoomPageWidth(); });
    bar->addSeparator();
    add("actionClose", QStringLiteral("Close"), {}, [this] { reject(); });
}

double PreviewWindow::zoom() const {
    return m_view->zoom();
}

QString PreviewWindow::status() const {
    return m_status->text();
}

void PreviewWindow::setStatus(const QString& text) {
    m_status->setText(text);
}

// Brings everything that depends on the current page into line with m_current, after pulling the
// index back into range: with 6 pages, index 9 becomes 5. A report without pages clears the view,
// sets the number to 0 and disables all four page buttons. It scrolls to the top, so a caller that
// wants another spot visible must scroll afterwards.
void PreviewWindow::showPage() {
    const bool any = !m_pages.empty();
    m_current = any ? std::clamp(m_current, 0, pageCount() - 1) : 0;
    m_view->setPage(any ? &m_pages[static_cast<std::size_t>(m_current)] : nullptr);
    {
        // Changing the range can change the value as well, and either would call goToPage and so
        // come back into this method halfway through.
        const QSignalBlocker block(m_pageNumber);
        m_pageNumber->setRange(any ? 1 : 0, pageCount());
        m_pageNumber->setValue(any ? currentPage() : 0);
    }
    m_pageTotal->setText(QStringLiteral(" / %1 ").arg(pageCount()));
    for (const char* name : {"actionFirstPage", "actionPreviousPage"})
        findChild<QAction*>(latin1(name))->setEnabled(m_current > 0);
    for (const char* name : {"actionNextPage", "actionLastPage"})
        findChild<QAction*>(latin1(name))->setEnabled(m_current + 1 < pageCount());
    m_scroll->verticalScrollBar()->setValue(0);
}

void PreviewWindow::goToPage(int page) {
    // std::clamp needs a lower bound no greater than the upper one, which 1 and a page count of 0
    // would break.
    if (m_pages.empty())
        return;
    // Pages count from 1 outside and from 0 in m_current. Out of range numbers go to the nearest
    // page: of 6 pages, 0 shows the first and 7 the last, which is why previousPage and nextPage
    // need no checks of their own.
    m_current = std::clamp(page, 1, pageCount()) - 1;
    showPage();
}

void PreviewWindow::firstPage() {
    goToPage(1);
}
void PreviewWindow::previousPage() {
    goToPage(currentPage() - 1);
}
void PreviewWindow::nextPage() {
    goToPage(currentPage() + 1);
}
void PreviewWindow::lastPage() {
    goToPage(pageCount());
}

// The other zoom methods end here, so the limits hold for them all. The label is read back from
// the view and shows the zoom in effect, not the one asked for: 9.0 is limited to 4.0 and reads
// 400 %.
void PreviewWindow::setZoom(double zoom) {
    m_view->setZoom(std::clamp(zoom, MinZoom, MaxZoom));
    m_zoomLabel->setText(QStringLiteral("%1 %").arg(qRound(m_view->zoom() * 100)));
}

void PreviewWindow::zoomIn() {
    // Takes the first step above the present zoom: 1.1 and 1.0 both go to 1.25. The small addition
    // keeps a zoom that is a hair under a step from being "enlarged" to that same step.
    const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), zoom() + 1e-6);
    setZoom(next == ZoomSteps.end() ? MaxZoom : *next);
}

void PreviewWindow::zoomOut() {
    // The mirror image of zoomIn: lower_bound finds the first step not below the present zoom, and
    // the one before it is taken, so 1.1 goes to 1.0 and 1.0 to 0.75.
    const auto below = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), zoom() - 1e-6);
    setZoom(below == ZoomSteps.begin() ? ZoomSteps.front() : *(below - 1));
}

void PreviewWindow::zoomWholePage() {
    const QSize area = m_scroll->viewport()->size() - QSize(2 * PageView::Border, 2 * PageView::Border);
    // The smaller ratio wins, so that both sides fit: if the width allowed 1.2 and the height 0.8,
    // the zoom is 0.8.
    setZoom(std::min(area.width() / reportdoc::PaperWidthUnits, area.height() / reportdoc::PaperHeightUnits));
}

void PreviewWindow::zoomPageWidth() {
    // Room for the vertical scroll bar that a page taller than the window brings.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Measured from the outer width rather than the viewport, whose width depends on whether a
    // scroll bar is showing at the moment. The result is thus the same before and after the bar
    // appears.
    const int width = m_scroll->width() - 2 * m_scroll->frameWidth() - scrollBar - 2 * PageView::Border;
    setZoom(width / reportdoc::PaperWidthUnits);
}

// Tests each cell at most once, starting behind the last hit and wrapping at the end, so the last
// hit itself comes last and a sole match is found again. A hit moves the window to its page; a
// miss forgets the last hit, and the next search starts at the page then shown.
bool PreviewWindow::findNext(const QString& text) {
    if (text.isEmpty() || m_pages.empty())
        return false;
    // Every cell in one sequence over the pages; the search starts after the last hit.
    std::vector<std::pair<int, int>> cells;
    for (std::size_t p = 0; p < m_pages.size(); ++p)
        for (std::size_t c = 0; c < m_pages[p].cells.size(); ++c)
            cells.emplace_back(static_cast<int>(p), static_cast<int>(c));
    if (cells.empty())
        return false;
    std::size_t start = 0;
    // Pairs compare by page, then cell, the order in which the list was filled, so bisection works
    // on it. After a hit in cell 4 of page index 0 the search asks for (0, 5); if that page has
    // only 5 cells, it lands on the first cell of the next page that has any.
    const std::pair<int, int> from =
        m_foundPage >= 0 ? std::pair(m_foundPage, m_foundCell + 1) : std::pair(m_current, 0);
    start = static_cast<std::size_t>(std::lower_bound(cells.begin(), cells.end(), from) - cells.begin());
    for (std::size_t step = 0; step < cells.size(); ++step) {
        // The remainder makes the search go round. It also covers a start equal to the size, which
        // comes up when the last hit was the very last cell.
        const auto [p, c] = cells[(start + step) % cells.size()];
        const reportdoc::Page& page = m_pages[static_cast<std::size_t>(p)];
        const reportdoc::Cell& cell = page.cells[static_cast<std::size_t>(c)];
        if (reportdoc::displayText(cell, page).contains(text, Qt::CaseInsensitive)) {
            m_foundPage = p;
            m_foundCell = c;
            m_current = p;
            // Must precede ensureVisible, since it scrolls back to the top. The margins of half
            // the cell plus 20 pixels bring the whole cell into sight, not just its centre.
            showPage();
            m_view->setMarkedCell(&cell);
            const QRectF at = m_view->cellRect(cell);
            m_scroll->ensureVisible(qRound(at.center().x()), qRound(at.center().y()), qRound(at.width() / 2) + 20,
                                    qRound(at.height() / 2) + 20);
            setStatus(QStringLiteral("Found on page %1.").arg(p + 1));
            return true;
        }
    }
    m_foundPage = m_foundCell = -1;
    m_view->setMarkedCell(nullptr);
    setStatus(QStringLiteral("\"%1\" was not found.").arg(text));
    return false;
}

// Made on first use and kept, so what the user sets in the page set-up still holds at the next
// print.
QPrinter& PreviewWindow::printer() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool PreviewWindow::print() {
    if (m_pages.empty())
        return false;
    QPrinter& target = printer();
    if (!m_dialogs->setUpPrint(this, target, pageCount(), currentPage()))
        return false;
    WriteResult result;
    {
        // The inner scope ends before the result is looked at, so a failure message appears with
        // the normal cursor.
        WaitCursor wait;
        result = reportdoc::printPages(m_pages, target);
    }
    if (!result) {
        // Clears the text of an earlier action, which would otherwise still claim success beside
        // the failure message.
        setStatus({});
        m_dialogs->failure(this, result.message);
        return false;
    }
    setStatus(QStringLiteral("Sent to the printer."));
    return true;
}

void PreviewWindow::pageSetup() {
    m_dialogs->setUpPage(this, printer());
}

QString PreviewWindow::lastFolder() const {
    return QSettings().value(latin1(FolderKey), QDir::homePath()).toString();
}

void PreviewWindow::rememberFolder(const QString& file) {
    QSettings().setValue(latin1(FolderKey), QFileInfo(file).absolutePath());
}

QString PreviewWindow::suggestedPath(const char* extension) const {
    // Both values go in with one call to arg, so a title that itself contains %2 is not filled in
    // a second time.
    return QDir(lastFolder()).filePath(QStringLiteral("%1.%2").arg(m_title, latin1(extension)));
}

bool PreviewWindow::exportDocument(ExportFormat format) {
    if (m_pages.empty())
        return false;
    // Both questions, the options and then the file, come before any writing, so cancelling either
    // leaves everything untouched.
    const std::optional<ExportOptions> options = m_dialogs->exportOptions(this, format, pageCount(), currentPage());
    if (!options)
        return false;
    const FormatInfo info = formatInfo(format);
    const QString path =
        m_dialogs->saveFileName(this, latin1(info.caption), suggestedPath(info.extension), latin1(info.filter));
    if (path.isEmpty())
        return false;
    rememberFolder(path);
    const WriteResult result = writeExport(format, path, *options);
    if (!result) {
        setStatus({});
        m_dialogs->failure(this, result.message);
        return false;
    }
    setStatus(QStringLiteral("Exported to %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

WriteResult PreviewWindow::writeExport(ExportFormat format, const QString& path, const ExportOptions& options) {
    // Page numbers count from 1 and both ends are included. The check keeps the iterators below
    // inside m_pages and also refuses every range of an empty report, as no first page can be both
    // at least 1 and at most 0.
    if (options.firstPage < 1 || options.lastPage > pageCount() || options.firstPage > options.lastPage)
        return WriteResult::failure(QStringLiteral("The chosen page range holds no page of this report."));
    // Pages 2 to 4 become begin + 1 up to, but not including, begin + 4: the indices 1, 2 and 3.
    const std::vector<reportdoc::Page> chosen(m_pages.begin() + (options.firstPage - 1),
                                              m_pages.begin() + options.lastPage);

    // QSaveFile writes to a temporary file and puts it in place of the target only in commit, so
    // each return before that leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteResult::failure(
            QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));

    QProgressDialog progress(QStringLiteral("Exporting %1 ...").arg(QFileInfo(path).fileName()),
                             QStringLiteral("Cancel"), 0, 2, this);
    progress.setObjectName(QStringLiteral("exportProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);

    const reportdoc::ExportInfo info{m_title, QDateTime::currentDateTime()};
    WriteResult result;
    {
        WaitCursor wait;
        switch (format) {
        case ExportFormat::Pdf:
            result = reportdoc::writePdf(chosen, file, info);
            break;
        case ExportFormat::Rtf:
            result = reportdoc::writeRtf(chosen, file, info);
            break;
        case ExportFormat::Csv:
            result = reportdoc::writeCsv(chosen, file, options.encoding);
            break;
        }
    }
    // For a modal dialog setValue also processes pending events, which is how a click on Cancel
    // made during the writing gets noticed. The writers are not interrupted; their finished output
    // is dropped instead. The question has to be settled here, because after commit the old file
    // is gone.
    progress.setValue(1);
    if (result && progress.wasCanceled())
        result = WriteResult::failure(QStringLiteral("The export was cancelled; no file was written."));
    if (!result) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return WriteResult::failure(
            QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    progress.setValue(2);
    return {};
}

bool PreviewWindow::savePrepared() {
    const QString path =
        m_dialogs->saveFileName(this, QStringLiteral("Save report"), suggestedPath(PreparedExtension),
                                QStringLiteral("Prepared reports (*.%1)").arg(latin1(PreparedExtension)));
    if (path.isEmpty())
        return false;
    rememberFolder(path);
    const WriteResult result = writePrepared(path);
    if (!result) {
        setStatus({});
        m_dialogs->failure(this, result.message);
        return false;
    }
    setStatus(QStringLiteral("Saved to %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

bool PreviewWindow::openPrepared() {
    const QString path =
        m_dialogs->openFileName(this, QStringLiteral("Open report"), lastFolder(),
                                QStringLiteral("Prepared reports (*.%1)").arg(latin1(PreparedExtension)));
    if (path.isEmpty())
        return false;
    rememberFolder(path);
    const WriteResult result = readPrepared(path);
    if (!result) {
        setStatus({});
        m_dialogs->failure(this, result.message);
        return false;
    }
    setStatus(QStringLiteral("Opened %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

// Saves all pages under the window's title, with the same temporary file and commit as
// writeExport.
WriteResult PreviewWindow::writePrepared(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteResult::failure(
            QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    // The name is stored as Latin-1 bytes, and readPrepared decodes it the same way; the two must
    // change together.
    WriteResult result = reportdoc::savePrepared({m_title.toLatin1().toStdString(), m_pages}, file);
    if (!result) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return WriteResult::failure(
            QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return {};
}

WriteResult PreviewWindow::readPrepared(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return WriteResult::failure(
            QStringLiteral("Could not open %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    reportdoc::LoadResult loaded = reportdoc::loadPrepared(file);
    // Up to here nothing in the window has changed, so a file that cannot be read leaves the
    // present report on show.
    if (!loaded.document)
        return WriteResult::failure(loaded.message);
    m_title = QString::fromLatin1(loaded.document->name);
    m_pages = std::move(loaded.document->pages);
    setWindowTitle(QStringLiteral("%1 - Preview").arg(m_title));
    // The index and the last hit refer to the pages just replaced and must be reset before they
    // are used again. showPage then gives the view a page from the new list in place of the old
    // one.
    m_current = 0;
    m_foundPage = m_foundCell = -1;
    showPage();
    return {};
}

} // namespace app
