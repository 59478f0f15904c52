/*
 * Builds and runs the dialog that shows prepared documents page by page. The constructor turns
 * each PreviewItem into a Shown, which holds that document's own pages, current page, last search
 * hit and highlights; m_currentDocument picks the one at work. A change of page or document alters
 * this state and then calls showPage, which brings the view, the page number and the paging
 * buttons into line. Actions of the bars and menus run through guarded, which turns exceptions
 * into messages. buildActions has to run before the first showPage, which looks actions up by
 * name.
 */
#include "app/preview/previewwindow.h"
#include "app/preview/previewshown.h"

#include "app/preview/filenames.h"
#include "app/preview/findbar.h"
#include "app/preview/pageview.h"
#include "app/preview/standardpreviewdialogs.h"
#include "app/shared/screenfit.h"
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
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTextLayout>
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

// Must stay in ascending order, since zoomIn and zoomOut use binary searches on it; its last step
// equals MaxZoom.
constexpr std::array<double, 10> ZoomSteps = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0};
// Below the smallest step, so that fitting a page into a small window can go further down than
// zoomOut does.
constexpr double MinZoom = 0.1;
constexpr double MaxZoom = 4.0;

} // namespace

// Dialogs passed in are only pointed at and must outlive the window; for null the window makes and
// owns the standard ones. The order of the body matters: the documents first, then the widgets,
// then buildActions, which uses both, then the connections and last the first display.
PreviewWindow::PreviewWindow(std::vector<PreviewItem> items, PreviewDialogs* dialogs, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs) {
    if (!m_dialogs) {
        m_ownDialogs = std::make_unique<StandardPreviewDialogs>();
        m_dialogs = m_ownDialogs.get();
    }
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);

    m_documentList = new QListWidget(this);
    m_documentList->setObjectName(QStringLiteral("documentList"));
    m_documentList->setAccessibleName(tr("Reports"));
    m_sidePanels = new QStackedWidget(this);
    m_sidePanels->setObjectName(QStringLiteral("sidePanels"));

    for (PreviewItem& item : items) {
        Shown shown;
        shown.title = item.title.isEmpty() ? QString::fromLatin1(item.document.name()) : item.title;
        shown.baseFileName = safeFileName(item.baseFileName.isEmpty() ? shown.title : item.baseFileName);
        shown.pages = item.document.prepare();
        shown.onCellActivated = std::move(item.onCellActivated);
        shown.cellTip = std::move(item.cellTip);
        shown.filled = std::move(item.filled);
        shown.account = std::move(item.account);
        if (item.makeSidePanel) {
            shown.sidePanel = item.makeSidePanel(m_sidePanels);
            if (shown.sidePanel)
                m_sidePanels->addWidget(shown.sidePanel);
        }
        // The row is added empty because setListTitle works on an existing item. Rows and
        // m_documents grow together, so a row number is also a document index.
        m_documentList->addItem(QString());
        setListTitle(m_documentList->count() - 1, shown.title);
        m_documents.push_back(std::move(shown));
    }
    // An empty document stands in when there are no items: shown() and the page methods index
    // m_documents without a check.
    if (m_documents.empty())
        m_documents.push_back(Shown{});
    m_documentList->setVisible(m_documents.size() > 1);
    m_documentList->setCurrentRow(0);
    // Titles are wrapped anew to the list's width, so that each reads whole.
    m_documentList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_documentList->viewport()->installEventFilter(this);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageArea"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView;
    m_view->setObjectName(QStringLiteral("pageView"));
    m_view->setAccessibleName(tr("Page of the report"));
    m_scroll->setWidget(m_view);
    m_scroll->viewport()->installEventFilter(this);

    m_pageNumber = new QSpinBox(this);
    m_pageNumber->setObjectName(QStringLiteral("pageNumber"));
    // Typing 12 then goes to page 12 when the entry is finished, not to page 1 on the first digit.
    m_pageNumber->setKeyboardTracking(false);
    m_pageNumber->setAccessibleName(tr("Page"));
    m_pageNumber->setToolTip(tr("The page shown"));
    m_pageTotal = new QLabel(this);
    m_pageTotal->setObjectName(QStringLiteral("pageTotal"));
    m_zoomButton = new QToolButton(this);
    m_zoomButton->setObjectName(QStringLiteral("zoomButton"));
    m_zoomButton->setToolTip(tr("Zoom: fit the whole page or the page's width to the window"));

    m_findBar = new FindBar(this);
    connect(m_findBar, &FindBar::findNext, this, [this](const QString& text) { guarded([&] { findNext(text); }); });
    connect(m_findBar, &FindBar::closed, this, [this] { m_scroll->setFocus(); });

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    // Status texts contain file paths and search texts, which must not be read as markup.
    m_status->setTextFormat(Qt::PlainText);
    m_statusLinks = new QLabel(this);
    m_statusLinks->setObjectName(QStringLiteral("statusLinks"));
    m_statusLinks->setTextFormat(Qt::RichText);
    m_statusLinks->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_statusLinks->hide();
    // The link is only a keyword; the file itself is m_lastWritten, set by offerToOpen. A link
    // other than "folder" opens the file.
    connect(m_statusLinks, &QLabel::linkActivated, this, [this](const QString& link) {
        const QString path = link == QStringLiteral("folder") ? QFileInfo(m_lastWritten).absolutePath() : m_lastWritten;
        if (!m_dialogs->openExternally(path))
            m_dialogs->failure(this, tr("No program on this computer opens %1.").arg(native(path)));
    });

    // Needs the page number, page total and zoom button, which it places on the bar, and the
    // filled m_documents, whose count decides on the entries for all reports. It also creates the
    // window's layout, fetched below.
    buildActions();

    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_documentList);
    splitter->addWidget(m_scroll);
    splitter->addWidget(m_sidePanels);
    splitter->setStretchFactor(1, 1);

    auto* statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(4, 2, 4, 2);
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_statusLinks);

    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(splitter, 1);
    layout->addWidget(m_findBar);
    layout->addLayout(statusRow);

    connect(m_pageNumber, &QSpinBox::valueChanged, this, [this](int page) {
        if (page != currentPage())
            goToPage(page);
    });
    connect(m_documentList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != m_currentDocument)
            setCurrentDocument(row);
    });
    connect(m_view, &PageView::cellActivated, this, [this](const QString& name) {
        if (shown().onCellActivated)
            guarded([&] { shown().onCellActivated(name); });
    });
    connect(m_view, &PageView::cellMenuRequested, this, [this](const QString& name, QPoint at) {
        if (!shown().onCellActivated)
            return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("cellMenu"));
        QAction* behind = menu.addAction(tr("Visits behind this cell..."));
        // exec returns null when the menu is dismissed, which matches no action, so nothing
        // happens then.
        if (menu.exec(at) == behind)
            guarded([&] { shown().onCellActivated(name); });
    });

    // The page at full size where the screen has room for it.
    const int lists = (m_documentList->isVisible() ? 220 : 0) + (m_sidePanels->count() ? 300 : 0);
    fitOnScreen(*this, QSize(m_view->sizeHint().width() + 60 + lists, m_view->sizeHint().height() + 140));
    setZoom(1.0);
    // Shows the first document; this fills the page number, buttons and side panel, so the widgets
    // and actions must exist by now.
    setCurrentDocument(0);
}

PreviewWindow::~PreviewWindow() = default;

// Creates the actions, the two bars and their menus. The object names given here are more than
// labels: showPage finds the four paging actions by them.
void PreviewWindow::buildActions() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // The actions of the bars and menus come from this helper: the trigger runs through guarded,
    // and a shortcut, if there is one, is added to the tool tip. Adding the action to the window
    // makes the shortcut work even when no bar or menu holds it, as with actionFindNext.
    auto make = [this](const char* name, const QString& text, const QString& tip, QKeySequence key,
                       std::function<void()> slot) {
        auto* action = new QAction(text, this);
        action->setObjectName(latin1(name));
        action->setToolTip(key.isEmpty() ? tip : tr("%1 (%2)").arg(tip, key.toString(QKeySequence::NativeText)));
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, [this, slot = std::move(slot)] { guarded(slot); });
        addAction(action);
        return action;
    };
    auto add = [make, bar](const char* name, const QString& text, const QString& tip, QKeySequence key,
                           std::function<void()> slot) {
        QAction* action = make(name, text, tip, key, std::move(slot));
        bar->addAction(action);
        return action;
    };
    // The bar holds the actions used on every form; with several reports, printing and exporting
    // them all are on the menus of "Print" and "Export", and fitting the page on that of the zoom,
    // so that the bar keeps its room on a small laptop's screen.
    auto* printButton = new QToolButton(bar);
    printButton->setObjectName(QStringLiteral("printButton"));
    printButton->setDefaultAction(
        make("actionPrint", tr("Print"), tr("Print the report"), QKeySequence::Print, [this] { print(); }));
    QAction* printAllAction =
        make("actionPrintAll", tr("Print all"), tr("Print every report of this preview"), {}, [this] { printAll(); });
    if (m_documents.size() > 1) {
        auto* printMenu = new QMenu(this);
        printMenu->setObjectName(QStringLiteral("printMenu"));
        printMenu->setToolTipsVisible(true);
        printMenu->addAction(printAllAction);
        printButton->setMenu(printMenu);
        printButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
    bar->addWidget(printButton);
    add("actionPageSetup", tr("Page setup"), tr("Printer, paper source and fitting the page"), {},
        [this] { pageSetup(); });
    bar->addSeparator();
    // The formats behind one button, so that the bar keeps its room on a narrow screen.
    auto* formats = new QMenu(this);
    formats->setObjectName(QStringLiteral("exportMenu"));
    formats->setToolTipsVisible(true);
    formats->addAction(
        make("actionExportPdf", tr("PDF"), tr("Export to a PDF file"), {}, [this] { exportDocument(ExportFormat::Pdf); }));
    formats->addAction(make("actionExportRtf", tr("RTF"), tr("Export to an RTF file for word processors"), {},
                            [this] { exportDocument(ExportFormat::Rtf); }));
    formats->addAction(make("actionExportCsv", tr("CSV"), tr("Export to a CSV file for spreadsheets"), {},
                            [this] { exportDocument(ExportFormat::Csv); }));
    formats->addAction(make("actionExportXlsx", tr("Excel"),
                            tr("Export to an Excel workbook (.xlsx), the counts as numbers"), {},
                            [this] { exportDocument(ExportFormat::Xlsx); }));
    formats->addSeparator();
    m_exchangeActions = {make("actionExportAdx", tr("ADX…"), tr("Export for the regional institute as ADX"), {},
                              [this] { exportExchange(ExchangeFormat::Adx); }),
                         make("actionExportDhis2", tr("DHIS2…"),
                              tr("Export for the regional institute as a DHIS2 data value set"), {},
                              [this] { exportExchange(ExchangeFormat::Dhis2); })};
    for (QAction* action : m_exchangeActions) {
        // The original tip is kept at the same index as its action, so that setCurrentDocument can
        // bring it back after a refusal has replaced it.
        m_exchangeTips.push_back(action->toolTip());
        formats->addAction(action);
    }
    auto* exportButton = new QToolButton(bar);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setText(tr("Export"));
    exportButton->setToolTip(tr("Export the report to a file: PDF, RTF, CSV, Excel, or ADX and DHIS2 for the institute"));
    exportButton->setMenu(formats);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(exportButton);
    QAction* exportAllAction =
        make("actionExportAll", tr("Export all..."),
             tr("Export every report into one folder, named by form and period"), {}, [this] { exportAll(); });
    formats->addSeparator();
    formats->addAction(exportAllAction);
    add("actionSave", tr("Save"), tr("Save the prepared report"), QKeySequence::Save, [this] { savePrepared(); });
    add("actionOpen", tr("Open"), tr("Open a saved report"), QKeySequence::Open, [this] { openPrepared(); });
    bar->addSeparator();
    add("actionFind", tr("Find"), tr("Find a text in the report"), QKeySequence::Find, [this] { m_findBar->open(); });
    // Also the find bar's button.
    make("actionFindNext", tr("Find next"), tr("Find the next place of the text"), QKeySequence::FindNext, [this] {
        if (m_findBar->text().isEmpty())
            m_findBar->open();
        else
            findNext(m_findBar->text());
    });
    bar->addSeparator();
    add("actionFirstPage", QStringLiteral("|<"), tr("First page"), QKeySequence(Qt::CTRL | Qt::Key_Home),
        [this] { firstPage(); });
    add("actionPreviousPage", QStringLiteral("<"), tr("Previous page"), QKeySequence(Qt::Key_PageUp),
        [this] { previousPage(); });
    bar->addWidget(m_pageNumber);
    bar->addWidget(m_pageTotal);
    add("actionNextPage", QStringLiteral(">"), tr("Next page"), QKeySequence(Qt::Key_PageDown), [this] { nextPage(); });
    add("actionLastPage", QStringLiteral(">|"), tr("Last page"), QKeySequence(Qt::CTRL | Qt::Key_End),
        [this] { lastPage(); });
    bar->addSeparator();
    QAction* in = add("actionZoomIn", QStringLiteral("+"), tr("Zoom in"), QKeySequence::ZoomIn, [this] { zoomIn(); });
    // setShortcuts replaces the one make set, so the standard key is listed again. Ctrl with =
    // serves keyboards on which plus needs Shift.
    in->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    add("actionZoomOut", QStringLiteral("-"), tr("Zoom out"), QKeySequence::ZoomOut, [this] { zoomOut(); });
    auto* fitting = new QMenu(this);
    fitting->setObjectName(QStringLiteral("zoomMenu"));
    fitting->setToolTipsVisible(true);
    fitting->addAction(
        make("actionWholePage", tr("Whole page"), tr("Show the whole page"), {}, [this] { zoomWholePage(); }));
    fitting->addAction(make("actionPageWidth", tr("Page width"), tr("Fit the page's width to the window"), {},
                            [this] { zoomPageWidth(); }));
    m_zoomButton->setMenu(fitting);
    m_zoomButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(m_zoomButton);
    // The number of documents is fixed once the window is built, as opening a report replaces one,
    // so this is decided once.
    printAllAction->setVisible(m_documents.size() > 1);
    exportAllAction->setVisible(m_documents.size() > 1);
    // Close stands on a bar of its own at the right end, never behind the overflow of a narrow window.
    QAction* close = add("actionClose", tr("Close"), tr("Close the preview"), {}, [this] { reject(); });
    // add put it on the main bar; taking it off does not delete the action, which belongs to the
    // window.
    bar->removeAction(close);
    auto* end = new QToolBar(this);
    end->setObjectName(QStringLiteral("closeBar"));
    end->setToolButtonStyle(Qt::ToolButtonTextOnly);
    end->addAction(close);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(bar, 1);
    top->addWidget(end);
    layout->insertLayout(0, top);
    // The button that shows the actions a narrow window has no room for.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr("More actions"));
}

// Runs an action started by the user and turns its exception into a message, since exceptions must
// not pass through Qt's event handling. bad_alloc is caught first because it derives from
// std::exception and would otherwise get the general text.
void PreviewWindow::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::bad_alloc&) {
        setStatus({});
        m_dialogs->failure(this, tr("There is not enough memory for this. Close other programs and try again."));
    } catch (const std::exception& e) {
        setStatus({});
        m_dialogs->failure(this, tr("The action failed: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}

// No range check: it relies on m_documents never being empty and on setCurrentDocument refusing
// indices outside it. The reference stays good because the vector does not change its size after
// construction.
PreviewWindow::Shown& PreviewWindow::shown() {
    return m_documents[static_cast<std::size_t>(m_currentDocument)];
}

const PreviewWindow::Shown& PreviewWindow::shown() const {
    return m_documents[static_cast<std::size_t>(m_currentDocument)];
}

void PreviewWindow::setCurrentDocument(int index) {
    if (index < 0 || index >= documentCount())
        return;
    m_currentDocument = index;
    {
        const QSignalBlocker block(m_documentList);
        m_documentList->setCurrentRow(index);
    }
    setWindowTitle(shown().title);
    if (shown().sidePanel)
        m_sidePanels->setCurrentWidget(shown().sidePanel);
    m_sidePanels->setVisible(shown().sidePanel != nullptr);
    // A period DHIS2 does not store exactly is not offered; the tool tip says why.
    const QString refusal = shown().filled ? ExchangeExport::refusal(*shown().filled) : QString();
    for (std::size_t a = 0; a < m_exchangeActions.size(); ++a) {
        // Without a filled form the refusal is empty too, so has_value is tested separately; the
        // entries are then off with their usual tips.
        m_exchangeActions[a]->setEnabled(shown().filled.has_value() && refusal.isEmpty());
        m_exchangeActions[a]->setToolTip(refusal.isEmpty() ? m_exchangeTips[a] : refusal);
    }
    showPage();
}

int PreviewWindow::documentCount() const {
    return static_cast<int>(m_documents.size());
}

QString PreviewWindow::title() const {
    return shown().title;
}

const std::vector<reportdoc::Page>& PreviewWindow::pages() const {
    return shown().pages;
}

// Counts from 1, while Shown::current counts from 0. A document without pages gives 1 here;
// showPage displays 0 for it.
int PreviewWindow::currentPage() const {
    return shown().current + 1;
}

double PreviewWindow::zoom() const {
    return m_view->zoom();
}

QString PreviewWindow::status() const {
    return m_statusText;
}

// Each new status hides the links to the last file, so offerToOpen has to come after it.
void PreviewWindow::setStatus(const QString& text) {
    m_statusText = text;
    m_status->setText(text);
    m_statusLinks->hide();
}

// The links carry fixed words instead of the path, which therefore needs no escaping; the handler
// in the constructor looks the path up in m_lastWritten.
void PreviewWindow::offerToOpen(const QString& path) {
    m_lastWritten = path;
    m_statusLinks->setText(QStringLiteral("<a href=\"file\">%1</a> &nbsp; <a href=\"folder\">%2</a>")
                               .arg(tr("Open the file").toHtmlEscaped(), tr("Open its folder").toHtmlEscaped()));
    m_statusLinks->show();
}

// Makes the current document's state visible; a change to its current page has no effect on the
// screen before this call. The view gets a pointer into the document's pages, so the vector must
// not change without another showPage.
void PreviewWindow::showPage() {
    Shown& document = shown();
    const bool any = !document.pages.empty();
    // clamp needs a lower bound no higher than the upper; without pages they would be 0 and -1,
    // hence the separate case.
    document.current = any ? std::clamp(document.current, 0, pageCount() - 1) : 0;
    m_view->setPage(any ? &document.pages[static_cast<std::size_t>(document.current)] : nullptr);
    m_view->setHighlightedCells(document.highlighted);
    m_view->setCellTips(document.cellTip);
    {
        // setRange can change the value by itself, and its signal would lead back through goToPage
        // into this method.
        const QSignalBlocker block(m_pageNumber);
        m_pageNumber->setRange(any ? 1 : 0, pageCount());
        m_pageNumber->setValue(any ? currentPage() : 0);
    }
    m_pageTotal->setText(tr(" of %1 ").arg(pageCount()));
    for (const char* name : {"actionFirstPage", "actionPreviousPage"})
        findChild<QAction*>(latin1(name))->setEnabled(document.current > 0);
    for (const char* name : {"actionNextPage", "actionLastPage"})
        findChild<QAction*>(latin1(name))->setEnabled(document.current + 1 < pageCount());
    m_scroll->verticalScrollBar()->setValue(0);
}

// Takes a page counted from 1 and limits it to the document, so the callers need not check: in a
// document of 5 pages 0 leads to page 1 and 9 to page 5, stored as index 4.
void PreviewWindow::goToPage(int page) {
    if (pages().empty())
        return;
    shown().current = std::clamp(page, 1, pageCount()) - 1;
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

// A list's entry shows the whole title in as many lines as the list's width needs: the six forms'
// titles differ only at their ends.
void PreviewWindow::setListTitle(int row, const QString& title) {
    QListWidgetItem* item = m_documentList->item(row);
    // The item's text gets line breaks, so the whole title is kept apart from it; eventFilter
    // wraps from this copy when the width changes.
    item->setData(Qt::UserRole, title);
    item->setData(Qt::AccessibleTextRole, title);
    item->setToolTip(title);
    const int width = m_documentList->viewport()->width() - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4);
    QTextLayout layout(title, m_documentList->font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    QStringList lines;
    layout.beginLayout();
    // createLine continues behind the text the previous line took, which is known only once
    // setLineWidth has run; an invalid line marks the end.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 40));
        lines << title.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    item->setText(lines.join(u'\n'));
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The page at full size when the window has room for its width; on a smaller screen the
    // page's width, so that no column of the form is cut off.
    if (!m_firstShown) {
        // Later show events leave the zoom as the user set it.
        m_firstShown = true;
        if (pageWidthZoom() < 1.0)
            zoomPageWidth();
    }
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_documentList->viewport()) {
        if (event->type() == QEvent::Resize)
            for (int row = 0; row < m_documentList->count(); ++row)
                setListTitle(row, m_documentList->item(row)->data(Qt::UserRole).toString());
        return QDialog::eventFilter(watched, event);
    }
    // The wheel turns the page once the page's top or bottom is reached.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        QScrollBar* bar = m_scroll->verticalScrollBar();
        if (wheel->modifiers() == Qt::NoModifier && delta != 0) {
            // A negative delta scrolls down. A page that fits the window has equal minimum and
            // maximum, so there each turn of the wheel changes the page. Returning true keeps the
            // same event from also scrolling the new page.
            if (delta < 0 && bar->value() >= bar->maximum() && currentPage() < pageCount()) {
                nextPage();
                return true;
            }
            if (delta > 0 && bar->value() <= bar->minimum() && currentPage() > 1) {
                previousPage();
                // showPage has scrolled to the top; reading backwards goes on from the bottom.
                bar->setValue(bar->maximum());
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Zoom changes pass through here, so the limits hold for fitted sizes too. The button reads the
// value back from the view: 1.25 shows as 125 %.
void PreviewWindow::setZoom(double zoom) {
    m_view->setZoom(std::clamp(zoom, MinZoom, MaxZoom));
    m_zoomButton->setText(QStringLiteral("%1 %").arg(qRound(m_view->zoom() * 100)));
}

void PreviewWindow::zoomIn() {
    // Takes the first step above the present zoom, so 1.1 and 1.0 both go to 1.25. The small
    // addition keeps a value a rounding error below a step from moving only onto that step.
    const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), zoom() + 1e-6);
    setZoom(next == ZoomSteps.end() ? MaxZoom : *next);
}

void PreviewWindow::zoomOut() {
    // The first step not below the present zoom is found and the one before it taken: 1.1 finds
    // 1.25 and gives 1.0, while 1.0 finds itself and gives 0.75. With none before it the smallest
    // step is used.
    const auto below = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), zoom() - 1e-6);
    setZoom(below == ZoomSteps.begin() ? ZoomSteps.front() : *(below - 1));
}

void PreviewWindow::zoomWholePage() {
    // The border is taken off on both sides, and the smaller of the two ratios is the one at which
    // width and height both fit.
    const QSize area = m_scroll->viewport()->size() - QSize(2 * PageView::Border, 2 * PageView::Border);
    setZoom(std::min(area.width() / reportdoc::PaperWidthUnits, area.height() / reportdoc::PaperHeightUnits));
}

void PreviewWindow::zoomPageWidth() {
    setZoom(pageWidthZoom());
}

double PreviewWindow::pageWidthZoom() const {
    // Room for the vertical scroll bar that a page taller than the window brings.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Starts from the whole scroll area and not from its viewport, whose width changes as the
    // scroll bar comes and goes; the result would then depend on the zoom before.
    const int width = m_scroll->width() - 2 * m_scroll->frameWidth() - scrollBar - 2 * PageView::Border;
    return width / reportdoc::PaperWidthUnits;
}

// Searches the shown document cell by cell and wraps round at the end. The hit is stored in the
// document, so each document continues its own search, even after the user has turned to another
// page.
bool PreviewWindow::findNext(const QString& text) {
    Shown& document = shown();
    if (text.isEmpty() || document.pages.empty())
        return false;
    // Every cell in one sequence over the pages; the search starts after the last hit.
    std::vector<std::pair<int, int>> cells;
    // The pairs come out sorted by page and then cell, which the binary search below needs.
    for (std::size_t p = 0; p < document.pages.size(); ++p)
        for (std::size_t c = 0; c < document.pages[p].cells.size(); ++c)
            cells.emplace_back(static_cast<int>(p), static_cast<int>(c));
    if (cells.empty())
        return false;
    // After a hit at page index 2, cell 5 the search starts at (2, 6). If that page has no such
    // cell, lower_bound lands on the first cell that follows on a later page.
    const std::pair<int, int> from = document.foundPage >= 0 ? std::pair(document.foundPage, document.foundCell + 1)
                                                             : std::pair(document.current, 0);
    const auto start = static_cast<std::size_t>(std::lower_bound(cells.begin(), cells.end(), from) - cells.begin());
    // Each cell is visited once. start may equal the number of cells, and the remainder then gives
    // 0. After a hit, that cell comes last, so a text found only there is found again.
    for (std::size_t step = 0; step < cells.size(); ++step) {
        const auto [p, c] = cells[(start + step) % cells.size()];
        const reportdoc::Page& page = document.pages[static_cast<std::size_t>(p)];
        const reportdoc::Cell& cell = page.cells[static_cast<std::size_t>(c)];
        if (reportdoc::displayText(cell, page).contains(text, Qt::CaseInsensitive)) {
            document.foundPage = p;
            document.foundCell = c;
            document.current = p;
            showPage();
            // Must follow showPage, which sets the page the cell belongs to and scrolls to its
            // top.
            m_view->setMarkedCell(&cell);
            const QRectF at = m_view->cellRect(cell);
            // The margins are half the cell's size plus 20 around its centre, so the whole cell
            // comes into view where the window has room: a width of 100 gives 70 on either side.
            m_scroll->ensureVisible(qRound(at.center().x()), qRound(at.center().y()), qRound(at.width() / 2) + 20,
                                    qRound(at.height() / 2) + 20);
            setStatus(tr("Found on page %1.").arg(p + 1));
            return true;
        }
    }
    // Forgets the old hit, so that the next search begins at the shown page.
    document.foundPage = document.foundCell = -1;
    m_view->setMarkedCell(nullptr);
    setStatus(tr("\"%1\" was not found.").arg(text));
    return false;
}

// Null for an index outside the list as well as for a document without a filled form. The pointer
// leads into m_documents and ends when a saved report is opened in that document.
const reports::forms::FilledForm* PreviewWindow::filled(int document) const {
    if (document < 0 || document >= documentCount())
        return nullptr;
    const auto& filled = m_documents[static_cast<std::size_t>(document)].filled;
    return filled ? &*filled : nullptr;
}

void PreviewWindow::setHighlightedCells(int document, const QSet<QString>& names) {
    if (document < 0 || document >= documentCount())
        return;
    // Kept with the document even when another one is shown; showPage passes it to the view on the
    // change.
    m_documents[static_cast<std::size_t>(document)].highlighted = names;
    if (document == m_currentDocument)
        m_view->setHighlightedCells(names);
}

} // namespace app
