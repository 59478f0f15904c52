/*
 * Shows a form's counts beside those of another period and marks the large changes. The comparison
 * is computed beforehand: offerComparison() adds a menu to the preview, and a choice there starts
 * a BackgroundRead whose job fills a shared result, from which the window is then opened. The
 * constructor lays the comparison out once as table rows. After that the threshold boxes and the
 * check box only lead to mark(), which recolours and hides rows without touching the database.
 */
#include "app/register/comparisonwindow.h"

#include "app/audit/celladdress.h"
#include "app/language.h"
#include "app/shared/dates.h"
#include "app/shared/screenfit.h"
#include "app/preview/previewwindow.h"
#include "app/register/backgroundread.h"
#include "app/register/previewrecording.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace app::registerui {

namespace {

// The order here is the order of the texts array and of the header labels, and the columns from
// Now on are right-aligned as numbers. Columns is the number of columns, so it stays last.
enum Column { Place, Now, Then, Change, Columns };

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The period as the forms write their days, "01.07.2026 – 30.09.2026".
QString periodText(const data::Period& period) {
    return QStringLiteral("%1 – %2").arg(QString::fromStdString(formDate(period.from)),
                                         QString::fromStdString(formDate(period.to)));
}

// The change from then to now in visits, signed; empty where either is no count.
QString changeText(const std::string& then, const std::string& now) {
    const std::optional<long> t = registry::printedCount(then);
    const std::optional<long> n = registry::printedCount(now);
    // Counts of 12 then and 15 now give "+3", 15 then and 12 now give "-3", and equal counts give
    // "0". An empty text therefore means that there was nothing to subtract, not that nothing
    // changed.
    if (!t || !n)
        return {};
    const long change = *n - *t;
    return change > 0 ? QStringLiteral("+%1").arg(change) : QString::number(change);
}

} // namespace

ComparisonWindow::ComparisonWindow(const QString& title, const reports::forms::FormId& form,
                                   registry::Comparison comparison, QWidget* parent)
    : QWidget(parent, Qt::Window), m_comparison(std::move(comparison)) {
    setObjectName(QStringLiteral("ComparisonWindow"));
    // The titles read m_comparison, because the parameter has already been moved from.
    setWindowTitle(tr("%1: %2 beside %3")
                       .arg(title, periodText(m_comparison.period), periodText(m_comparison.other)));

    m_factor = new QDoubleSpinBox(this);
    m_factor->setObjectName(QStringLiteral("factor"));
    m_factor->setRange(1.1, 100.0);
    m_factor->setSingleStep(0.5);
    m_factor->setDecimals(1);
    // The starting threshold is a factor of 2 and a distance of 5 visits, and both must be met: 4
    // growing to 10 is marked, while 2 growing to 5 is not, being only 3 visits apart.
    m_factor->setValue(2.0);
    m_factor->setPrefix(QStringLiteral("× "));
    // "× 2,0" in Macedonian: the decimal sign of the program's language.
    m_factor->setLocale(languageLocale(programLanguage()));
    m_minimum = new QSpinBox(this);
    m_minimum->setObjectName(QStringLiteral("minimum"));
    m_minimum->setRange(0, 1'000'000);
    m_minimum->setValue(5);
    m_onlyMarked = new QCheckBox(tr("Only the marked cells"), this);
    m_onlyMarked->setObjectName(QStringLiteral("onlyMarked"));
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));

    auto* threshold = new QHBoxLayout;
    threshold->addWidget(new QLabel(tr("Mark a cell that grew or shrank more than"), this));
    threshold->addWidget(m_factor);
    threshold->addWidget(new QLabel(tr("and by at least"), this));
    threshold->addWidget(m_minimum);
    threshold->addWidget(new QLabel(tr("visits"), this));
    threshold->addStretch(1);
    threshold->addWidget(m_onlyMarked);

    // Row number and index in m_comparison.cells are the same thing here, and mark() relies on it
    // to find the counts of a row. Sorting the table or moving its rows would colour the wrong
    // cells.
    m_table = new QTableWidget(static_cast<int>(m_comparison.cells.size()), Columns, this);
    m_table->setObjectName(QStringLiteral("comparison"));
    m_table->setHorizontalHeaderLabels({tr("Place on the form"), periodText(m_comparison.period),
                                        periodText(m_comparison.other), tr("Change")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(Place, QHeaderView::Stretch);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const registry::ComparedCell& cell = m_comparison.cells[static_cast<std::size_t>(row)];
        const QString name = fromUtf8(cell.cell);
        // The cell as the form prints it; its name in the program's files (--cells, the register's
        // JSON) only in the tooltip and behind the item.
        const QString place = audit::CellAddress::of(form, name);
        // A cell for which no place on the form is found is listed under its own name, so its row
        // never lacks a label.
        const QString texts[Columns] = {place.isEmpty() ? name : place, fromUtf8(cell.now), fromUtf8(cell.then),
                                        changeText(cell.then, cell.now)};
        for (int column = 0; column < Columns; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            if (column >= Now)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The columns are made as wide as their texts in bold, as a marked row shows them;
            // mark() sets each row's own font.
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            if (column == Place) {
                item->setToolTip(name);
                item->setData(CellNameRole, name);
            }
            m_table->setItem(row, column, item);
        }
    }
    m_table->verticalHeader()->setResizeContentsPrecision(-1); // every row, not a sample of them
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setSectionResizeMode(Place, QHeaderView::Stretch);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(threshold);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_summary);
    fitOnScreen(*this, QSize(900, 600));

    // Esc closes the window, as it closes the program's other windows of lists.
    auto* close = new QAction(this);
    close->setShortcut(QKeySequence::Cancel);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    // Connected only now that the table is filled and the boxes hold their starting values: mark()
    // reads every item of every row, and an earlier signal would find none. The call below then
    // applies the starting threshold.
    connect(m_factor, &QDoubleSpinBox::valueChanged, this, &ComparisonWindow::mark);
    connect(m_minimum, &QSpinBox::valueChanged, this, &ComparisonWindow::mark);
    connect(m_onlyMarked, &QCheckBox::toggled, this, &ComparisonWindow::mark);
    mark();
}

QStringList ComparisonWindow::markedCells() const {
    QStringList names;
    // Applies the same test as mark() to the current values of the boxes instead of reading the
    // colours back, so the answer does not depend on which rows are hidden. The two tests have to
    // stay alike.
    for (const registry::ComparedCell& cell : m_comparison.cells)
        if (registry::markedChange(cell.then, cell.now, m_factor->value(), m_minimum->value()))
            names << fromUtf8(cell.cell);
    return names;
}

void ComparisonWindow::mark() {
    // Goes through all rows on each change, since a new threshold can unmark a row as well as mark
    // it. Both states are therefore written in full, with nothing left over from the last pass.
    int marked = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const registry::ComparedCell& cell = m_comparison.cells[static_cast<std::size_t>(row)];
        const bool on = registry::markedChange(cell.then, cell.now, m_factor->value(), m_minimum->value());
        marked += on ? 1 : 0;
        for (int column = 0; column < Columns; ++column) {
            QTableWidgetItem* item = m_table->item(row, column);
            // An empty brush gives the cell back the table's usual background.
            item->setBackground(on ? QBrush(QColor(255, 205, 205)) : QBrush());
            QFont font = item->font();
            font.setBold(on);
            item->setFont(font);
        }
        // With the check box off, this also brings back the rows hidden earlier.
        m_table->setRowHidden(row, m_onlyMarked->isChecked() && !on);
    }
    // The total includes marked rows only, whether or not the others are hidden.
    m_summary->setText(tr("%n cell(s) marked.", nullptr, marked));
}

void offerComparison(PreviewWindow& preview, const RegisterServices& services) {
    auto* menu = new QMenu(&preview);
    menu->setObjectName(QStringLiteral("compareMenu"));
    // The services are held by value, because the menu can be used long after the caller's
    // reference has ended. The preview is held by reference, which holds because it is also the
    // context of the connections below.
    auto compare = [&preview, services](registry::EarlierPeriod which) {
        // The form is looked up at the moment of the choice, so the comparison follows the
        // document then on view. A document without a filled form is passed over silently.
        const reports::forms::FilledForm* filled = preview.filled(preview.currentDocument());
        if (!filled)
            return;
        const reports::forms::FormId form = filled->form;
        const data::Period other = registry::earlierPeriod(filled->period, which);
        // Taken on the window's thread before the job starts, so the job does not call the
        // services' function from its own thread.
        const std::chrono::year_month_day today = services.day();
        // Shared between the job, which writes it, and the end of the read, which copies it into
        // the window. The two do not overlap, because the second runs only after the job has
        // finished; after a failure or Cancel it does not run at all.
        auto result = std::make_shared<registry::Comparison>();
        // The form is compared as shown (a recorded one as it was handed in): only the earlier
        // period is read.
        RunJob job = [made = *filled, other, today, result](RunContext& context) {
            // This body runs off the window's thread, so it works on its own copy of the form and
            // touches no widget.
            data::QueryCatalogue catalogue;
            const data::Institution institution = data::loadInstitution(context.connection(), catalogue.qPZU);
            *result = registry::compareWithForm(made, other, context.connection(), institution, today, formDate);
            return RunResult{};
        };
        const QString title = preview.title();
        BackgroundRead::start(services, std::move(job), &preview,
                              ComparisonWindow::tr("Reading the form for %1 ...").arg(periodText(other)),
                              [&preview, title, form, result] {
                                  auto* window = new ComparisonWindow(title, form, *result, &preview);
                                  // Nothing keeps a pointer to the window, so closing it also has
                                  // to delete it.
                                  window->setAttribute(Qt::WA_DeleteOnClose);
                                  window->show();
                              });
    };
    QAction* previous = menu->addAction(ComparisonWindow::tr("The previous period"));
    previous->setObjectName(QStringLiteral("actionComparePrevious"));
    // Each connection keeps its own copy of compare, and with it the services.
    QObject::connect(previous, &QAction::triggered, &preview, [compare] { compare(registry::EarlierPeriod::Previous); });
    QAction* lastYear = menu->addAction(ComparisonWindow::tr("The same period a year earlier"));
    lastYear->setObjectName(QStringLiteral("actionCompareLastYear"));
    QObject::connect(lastYear, &QAction::triggered, &preview, [compare] { compare(registry::EarlierPeriod::LastYear); });

    auto* action = new QAction(ComparisonWindow::tr("Compare with..."), &preview);
    action->setObjectName(QStringLiteral("actionCompare"));
    action->setToolTip(ComparisonWindow::tr("The form's counts beside an earlier period's"));
    action->setMenu(menu);
    QToolBar* bar = registerBar(preview);
    bar->addAction(action);
    // The action itself has no handler. With the button's default mode a plain click would trigger
    // it and do nothing; this mode makes the click open the menu.
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
        button->setPopupMode(QToolButton::InstantPopup);
}

} // namespace app::registerui
