/*
 * Builds the window around a list of visits or of checked patients, and carries out its search,
 * saving and printing. The model holds which lines are shown and in what order; the status line,
 * both file formats and the printout all take their lines from it, so they agree with the screen.
 * The columns found from the headers decide which of the two kinds of list this is. Saving asks
 * for a file, writes it, and remembers the folder only after success.
 */
#include "app/explain/visitlistwindow.h"

#include "app/audit/visitlistxlsx.h"
#include "app/explain/listprint.h"
#include "app/explain/visitlistmodel.h"
#include "app/shared/exportfolder.h"
#include "app/shared/screenfit.h"
#include "reportdoc/outputset.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace app::explain {

namespace {

// Wraps the dialog in a function of exactly four parameters, as FileQuestion needs; the dialog's
// own function has further optional ones.
QString askWithDialog(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

// A problem text may run to several sentences: the window opens wide enough for this many
// characters of it, where the screen has room.
constexpr int ProblemCharacters = 90;

} // namespace

// The list is stored first, since the columns and the model are made from the stored pointer. The
// widgets and the model get this window as parent and are deleted with it.
VisitListWindow::VisitListWindow(const QString& title, std::shared_ptr<const audit::CompactList> list,
                                 const QString& baseFileName, QWidget* parent)
    : QWidget(parent, Qt::Window), m_list(std::move(list)), m_columns(audit::VisitLists::columnsOf(m_list->headers())),
      m_baseFileName(baseFileName), m_sheetName(audit::VisitLists::additionsSheetName()), m_askFile(askWithDialog),
      m_model(new VisitListModel(m_list, this)), m_view(new QTableView(this)), m_search(new QLineEdit(this)),
      m_save(new QPushButton(tr("Save as CSV..."), this)), m_saveXlsx(new QPushButton(tr("Save as Excel..."), this)),
      m_print(new QPushButton(tr("Print..."), this)), m_close(new QPushButton(tr("Close"), this)),
      m_status(new QLabel(this)), m_saved(new QLabel(this)) {
    setWindowTitle(title);
    // The window deletes itself once closed, so whoever opened it must not use a plain pointer to
    // it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    m_view->setModel(m_model);
    m_view->setSortingEnabled(true);
    // Turning sorting on sorts at once by the header's current column; column -1 puts the lines
    // back in the order they were read.
    m_view->sortByColumn(-1, Qt::AscendingOrder);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setWordWrap(false);
    m_view->setTextElideMode(Qt::ElideRight);
    m_view->verticalHeader()->setVisible(false);
    // Every line one text high: the view never measures the lines it does not show.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->resizeColumnsToContents();
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // In the data check the record to correct is found by its personal number: it comes first.
    // The problems, which may run to several sentences, come last and take all the width the
    // window has left; a text longer than that reads whole in the cell's tool tip.
    if (m_columns.problem >= 0) {
        QHeaderView* header = m_view->horizontalHeader();
        // Moving a section changes only where it is drawn. The model's column numbers stay the
        // same, so m_columns remains right.
        if (m_columns.personalNumber >= 0)
            header->moveSection(header->visualIndex(m_columns.personalNumber), 0);
        // The position is asked for again here because the first move may have shifted it: with
        // the personal number at 3 and the problem at 1, the problem now stands at 2.
        header->moveSection(header->visualIndex(m_columns.problem), header->count() - 1);
        // A stretched column is never narrower than it was before: it starts from the narrowest.
        header->resizeSection(m_columns.problem, header->minimumSectionSize());
        header->setStretchLastSection(true);
    }

    QLabel* legend = nullptr;
    if (m_columns.kindOfService >= 0) {
        const QString explained = audit::VisitLists::kindOfServiceLegend().join(u' ');
        m_model->setHeaderTip(m_columns.kindOfService, explained);
        legend = new QLabel(explained, this);
        legend->setObjectName(QStringLiteral("kindLegend"));
        legend->setWordWrap(true);
    }

    m_search->setPlaceholderText(tr("Search in every column"));
    m_search->setClearButtonEnabled(true);
    // Each change of the text filters the whole list anew; the status follows, as its counts
    // depend on the lines shown.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model->setSearch(text);
        updateStatus();
    });
    connect(m_save, &QPushButton::clicked, this, [this] { askAndSave(false); });
    connect(m_saveXlsx, &QPushButton::clicked, this, [this] { askAndSave(true); });
    connect(m_print, &QPushButton::clicked, this, &VisitListWindow::print);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // A plain widget, unlike a dialog, does not close on Esc by itself.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    m_saved->setObjectName(QStringLiteral("savedTo"));
    m_saved->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_saved->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Search:"), this));
    top->addWidget(m_search, 1);
    top->addWidget(m_save);
    top->addWidget(m_saveXlsx);
    top->addWidget(m_print);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_status);
    bottom->addWidget(m_saved, 1);
    bottom->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_view, 1);
    if (legend)
        layout->addWidget(legend);
    layout->addLayout(bottom);
    updateStatus();

    // Comes last because the width is worked out from the finished columns and layout. When no
    // size was kept, the value read is an invalid size.
    fitOnScreen(*this, QSettings().value(sizeKey(m_list->headers())).toSize(), wideEnough());
}

VisitListWindow::~VisitListWindow() = default;

// The two kinds of list differ much in width, so each keeps its own size; a problem column marks
// the data check.
QString VisitListWindow::sizeKey(const QStringList& headers) {
    return audit::VisitLists::columnsOf(headers).problem >= 0 ? QStringLiteral("lists/checkSize")
                                                              : QStringLiteral("lists/visitsSize");
}

// Adds up the frame, the scroll bar, the columns and the margins. The result is at least 600 by
// 500, unless nine tenths of the free screen is less: a free area of 1920 by 1080 allows 1728 by
// 972.
QSize VisitListWindow::wideEnough() const {
    int width = 2 * m_view->frameWidth() + m_view->verticalScrollBar()->sizeHint().width();
    // The problems' column stretches over the window: its own width is that of its texts.
    const QAbstractItemView& view = *m_view;
    // With characters 7 pixels wide on average, the problem column asks for no more than 630
    // pixels, and for less if its texts are shorter.
    const int problemWidth = m_view->fontMetrics().averageCharWidth() * ProblemCharacters;
    for (int c = 0; c < m_model->columnCount(); ++c)
        width += c == m_columns.problem ? std::min(view.sizeHintForColumn(c), problemWidth) : m_view->columnWidth(c);
    const QMargins margins = layout()->contentsMargins();
    width += margins.left() + margins.right();
    QSize size(std::max(width, 600), 500);
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() * 9 / 10);
    return size;
}

// The size is stored under the key for this kind of list, so the next window of the same kind can
// read it.
void VisitListWindow::closeEvent(QCloseEvent* event) {
    QSettings().setValue(sizeKey(m_list->headers()), size());
    QWidget::closeEvent(event);
}

// Gives every column in the list's own order, not in the order drawn, so that the values line up
// with the headers.
audit::VisitTable VisitListWindow::shownRows() const {
    audit::VisitTable shown{m_list->headers(), {}};
    shown.rows.reserve(m_model->shownRows().size());
    for (const std::uint32_t row : m_model->shownRows()) {
        QVariantList values;
        for (int c = 0; c < m_list->columnCount(); ++c)
            values << m_list->value(row, c);
        shown.rows.push_back(values);
    }
    return shown;
}

reportdoc::WriteResult VisitListWindow::saveCsv(const QString& file) const {
    return save(file, false);
}

reportdoc::WriteResult VisitListWindow::saveXlsx(const QString& file) const {
    return save(file, true);
}

reportdoc::WriteResult VisitListWindow::save(const QString& file, bool xlsx) const {
    const std::vector<std::uint32_t>& rows = m_model->shownRows();
    reportdoc::OutputSet outputs;
    const reportdoc::WriteResult written = outputs.add(file, [&](QIODevice& out) {
        return xlsx ? audit::writeVisitXlsx(*m_list, rows, out, m_sheetName) : audit::writeVisitCsv(*m_list, rows, out);
    });
    // A failed write returns before the commit, and its message goes to the caller.
    if (!written.ok)
        return written;
    return outputs.commit();
}

void VisitListWindow::askAndSave(bool xlsx) {
    const QString proposed = QDir(rememberedExportFolder())
                                 .filePath(m_baseFileName + (xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".csv")));
    const QString file =
        xlsx ? m_askFile(this, tr("Save the list as an Excel workbook"), proposed, tr("Excel workbooks (*.xlsx)"))
             : m_askFile(this, tr("Save the list as CSV"), proposed, tr("CSV files (*.csv)"));
    // A cancelled question leaves the remembered folder and the "Saved to" text as they were.
    if (file.isEmpty())
        return;
    const reportdoc::WriteResult saved = save(file, xlsx);
    if (!saved.ok) {
        // The path of an earlier save must not stay on view beside a failure.
        m_saved->clear();
        QMessageBox::warning(this, windowTitle(), tr("The list was not saved.") + u'\n' + saved.message);
        return;
    }
    rememberExportFolder(file);
    m_saved->setText(tr("Saved to %1").arg(QDir::toNativeSeparators(file)));
}

void VisitListWindow::print() {
    std::vector<int> columns;
    // Walks the columns as they are drawn, so the printout has the personal number first and the
    // problem last in a data check.
    for (int visual = 0; visual < m_model->columnCount(); ++visual)
        columns.push_back(m_view->horizontalHeader()->logicalIndex(visual));
    const ListPrint printed(*m_list, m_model->shownRows(), std::move(columns), windowTitle());
    QPrinter printer;
    // Set before the pages are counted, as the page's height decides how many lines it holds.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(m_baseFileName);
    // This count serves the dialog's page range. Printing lays the list out again on the printer
    // chosen there, and a last page beyond the new count is brought down to it.
    const int pages = printed.pageCount(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pages);
    dialog.setFromTo(1, pages);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Page numbers of 0, which the printer gives when no range is set, print from the first page
    // to the last.
    if (!printed.print(printer, printer.fromPage(), printer.toPage()))
        QMessageBox::warning(this, windowTitle(), tr("Printing failed."));
}

void VisitListWindow::updateStatus() {
    const auto shown = static_cast<qint64>(m_model->shownRows().size());
    const auto all = static_cast<qint64>(m_list->rowCount());
    // Only the data check has a column of visits, so a column found here selects the wording for
    // patients.
    if (m_columns.visits >= 0) {
        // The data check: a line is a patient, with the patient's visits of the period.
        const QString lines = tr("%n patient(s)", nullptr, static_cast<int>(shown));
        // The sum runs over the lines shown: two patients left by a search, with 3 and 4 visits,
        // give 7.
        const QString visits = tr("%n visit(s)", nullptr, static_cast<int>(m_model->shownSum(m_columns.visits)));
        m_status->setText(shown == all ? tr("%1 with %2 in the period").arg(lines, visits)
                                       : tr("Shown: %1 with %2, of %3")
                                             .arg(lines, visits, tr("%n patient(s)", nullptr, static_cast<int>(all))));
        return;
    }
    // With 12 of 340 lines left this reads "Shown 12 of 340 visits"; a search that matches every
    // line gives the short form.
    m_status->setText(shown == all ? tr("Visits: %1").arg(all) : tr("Shown %1 of %2 visits").arg(shown).arg(all));
}

} // namespace app::explain
