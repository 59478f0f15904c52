/*
 * Lists the recorded forms, narrows the list by form and period, and opens a chosen record in a
 * preview. reload() reads the register into m_records and rebuilds the period choices; filter()
 * then fills the table from m_records alone, so changing a filter does not read the file. The
 * table's items carry the record's id, with which openRecord() reads that record from the register
 * again. When a preview opened here finishes, the list is reloaded.
 */
#include "app/register/registerwindow.h"

#include "app/shared/dates.h"
#include "app/shared/screenfit.h"
#include "app/formtitles.h"
#include "app/preview/previewwindow.h"
#include "app/records/recordtexts.h"
#include "app/register/filledpreview.h"
#include "app/register/previewrecording.h"
#include "app/register/recordchangespanel.h"
#include "reports/forms/formfiles.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>
#include <variant>

namespace app::registerui {

namespace {

// The order must match the header labels in the constructor and the `texts` array in filter().
// Columns is not a column but their number, so it has to stay last.
enum Column { Form, Period, Doctor, Settlement, MadeAt, Files, Columns };

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The period as the forms write their days, "01.07.2026 – 30.09.2026".
QString periodText(const data::Period& period) {
    return QStringLiteral("%1 – %2").arg(QString::fromStdString(formDate(period.from)),
                                         QString::fromStdString(formDate(period.to)));
}

// The period as a key of the filter, "2026-07-01/2026-09-30".
QString periodKey(const data::Period& period) {
    // fillFilters() stores this key with each period and filter() compares against it, so both
    // must build it here. It does not depend on how periodText() shows the days.
    return QString::fromStdString(data::isoDate(period.from) + '/' + data::isoDate(period.to));
}

// The number of the record's files, and how many of them are not on the disk (an export that
// failed, or a file moved or deleted since).
QString filesText(const registry::Record& record) {
    const QString count = QString::number(record.exports.size());
    // Three exports with one missing give "3 (1 not on the disk)"; with none missing the text is
    // just "3". tr() fills in %n, and arg() then the total.
    const int missing = records::missingExports(record);
    return missing == 0 ? count
                        : RegisterWindow::tr("%1 (%n not on the disk)", nullptr, missing).arg(count);
}

// A string_view need not end in a null character, so its length is passed along.
QString formKey(const reports::forms::FormId& form) {
    const std::string_view name = reports::forms::formName(form);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// These two arrays decide which forms the filter offers and in what order. A record of a form
// absent from both would still be listed under "Every form".
const reports::morbidity::MorbidityForm MorbidityForms[] = {reports::morbidity::MorbidityForm::Deca,
                                                            reports::morbidity::MorbidityForm::Mladina,
                                                            reports::morbidity::MorbidityForm::PolDeca};
const reports::visits::VisitsForm VisitsForms[] = {reports::visits::VisitsForm::PosetaOrdinacija,
                                                   reports::visits::VisitsForm::PosetaMladina,
                                                   reports::visits::VisitsForm::PosetaDeca};

} // namespace

// Qt::Window makes this a window of its own even when it has a parent, which still owns it.
RegisterWindow::RegisterWindow(RegisterServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(std::move(services)) {
    setObjectName(QStringLiteral("RegisterWindow"));
    setWindowTitle(tr("Forms made"));

    m_form = new QComboBox(this);
    m_form->setObjectName(QStringLiteral("formFilter"));
    // Added without data, so its key reads as an empty string, which filter() takes as no
    // restriction. "Every period" works the same way.
    m_form->addItem(tr("Every form"));
    for (const auto form : MorbidityForms)
        m_form->addItem(formTitle(form), formKey(form));
    for (const auto form : VisitsForms)
        m_form->addItem(formTitle(form), formKey(form));
    m_period = new QComboBox(this);
    m_period->setObjectName(QStringLiteral("periodFilter"));

    m_table = new QTableWidget(0, Columns, this);
    m_table->setObjectName(QStringLiteral("records"));
    m_table->setHorizontalHeaderLabels(
        {tr("Form"), tr("Period"), tr("Doctor"), tr("Settlement"), tr("Made at"), tr("Files")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(false);

    m_open = new QPushButton(tr("Open"), this);
    m_open->setObjectName(QStringLiteral("openRecord"));
    m_open->setToolTip(tr("Show the form as it was recorded; the database is not needed"));
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("close"));
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("registerState"));
    m_state->setWordWrap(true);
    m_state->setTextFormat(Qt::PlainText);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(tr("Form:"), this));
    filters->addWidget(m_form, 1);
    filters->addWidget(new QLabel(tr("Period:"), this));
    filters->addWidget(m_period, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_state, 1);
    buttons->addWidget(m_open);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    fitOnScreen(*this, QSize(960, 520));

    // Connected only after the form choices are added and the table and button exist: the first
    // entry added to a combo box changes its current index, and filter() uses m_table and m_open.
    connect(m_form, &QComboBox::currentIndexChanged, this, &RegisterWindow::filter);
    connect(m_period, &QComboBox::currentIndexChanged, this, &RegisterWindow::filter);
    connect(m_open, &QPushButton::clicked, this, &RegisterWindow::openChosen);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &RegisterWindow::openChosen);
    connect(m_table, &QTableWidget::itemSelectionChanged, this,
            [this] { m_open->setEnabled(!m_table->selectedItems().isEmpty()); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    reload();
}

void RegisterWindow::reload() {
    // Emptied before the read, so that a failure leaves an empty list and not the records of the
    // previous read.
    m_records.clear();
    try {
        // The register object is a temporary: it is opened for reading and gone at the end of this
        // statement, so the window does not keep it while it is open.
        m_records = registry::FormRegister(m_services.file, registry::FormRegister::Access::Read).list();
        m_state->setText(m_records.empty()
                             ? tr("No form has been recorded yet. Record a form from its preview (\"Record as handed "
                                  "in\").")
                             : tr("Register: %1").arg(QString::fromStdU16String(m_services.file.u16string())));
    } catch (const registry::RegisterError& e) {
        m_state->setText(records::RecordTexts::problem(e));
    }
    // The period choices come first because filter() reads the chosen one. fillFilters() blocks
    // the combo box's signals, so filter() has to be called explicitly; after a failed read it
    // clears the table.
    fillFilters();
    filter();
}

// The periods of the records, latest first; a period chosen before stays chosen.
void RegisterWindow::fillFilters() {
    // Must be read before clear(), which drops the choice together with the entries.
    const QString chosen = m_period->currentData().toString();
    // Clearing and refilling change the current index; unblocked, each change would run filter()
    // on a half-built list of choices.
    const QSignalBlocker block(m_period);
    m_period->clear();
    m_period->addItem(tr("Every period"));
    // The set drops duplicate periods and sorts them by first day, then last day, both descending.
    // 01.07.2026 – 30.09.2026 comes before 01.04.2026 – 30.06.2026, and of two periods that start
    // on 01.01.2026 the one that ends later comes first.
    std::set<std::pair<std::chrono::sys_days, std::chrono::sys_days>, std::greater<>> periods;
    for (const registry::Record& r : m_records)
        periods.insert({r.filled.period.from, r.filled.period.to});
    for (const auto& [from, to] : periods) {
        const data::Period period{std::chrono::year_month_day(from), std::chrono::year_month_day(to)};
        m_period->addItem(periodText(period), periodKey(period));
    }
    // findData() gives -1 when no record has the chosen period any more; max() turns that into 0,
    // "Every period".
    m_period->setCurrentIndex(std::max(0, m_period->findData(chosen)));
}

// Rebuilds the table from nothing in the order of m_records. A record must pass both filters, and
// an empty key lets everything through.
void RegisterWindow::filter() {
    const QString form = m_form->currentData().toString();
    const QString period = m_period->currentData().toString();
    m_table->setRowCount(0);
    for (const registry::Record& r : m_records) {
        if ((!form.isEmpty() && formKey(r.filled.form) != form) ||
            (!period.isEmpty() && periodKey(r.filled.period) != period))
            continue;
        // Only morbidity forms show a doctor and a settlement; for the visits forms both columns
        // stay empty. A morbidity form without a doctor says "all doctors", so an empty cell is
        // not mistaken for that case.
        const bool morbidity = std::holds_alternative<reports::morbidity::MorbidityForm>(r.filled.form);
        QString doctor;
        if (morbidity)
            doctor = r.filled.doctor ? fromUtf8(r.filled.doctor->ime) + QStringLiteral(" (") +
                                           fromUtf8(r.filled.doctor->lekar_s) + u')'
                                     : tr("all doctors");
        const QString texts[Columns] = {std::visit([](auto f) { return formTitle(f); }, r.filled.form),
                                        periodText(r.filled.period),
                                        doctor,
                                        morbidity ? records::RecordTexts::settlement(r.filled.settlement) : QString(),
                                        records::RecordTexts::madeAt(r.madeAt),
                                        filesText(r)};
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        for (int column = 0; column < Columns; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // The id is what ties a row to its record: a row number is no index into m_records
            // once a filter has left records out. shownRecords() and openChosen() read it from
            // column 0.
            item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(r.id));
            if (column == Files)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, column, item);
        }
    }
    m_table->resizeColumnsToContents();
    // Selecting the first row also makes it the current one, which openChosen() goes by, so "Open"
    // works without a click in the table.
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);
    // Set directly, so that the state is right for an empty table too, without relying on a change
    // of selection.
    m_open->setEnabled(m_table->rowCount() > 0);
}

std::vector<std::int64_t> RegisterWindow::shownRecords() const {
    std::vector<std::int64_t> ids;
    for (int row = 0; row < m_table->rowCount(); ++row)
        ids.push_back(m_table->item(row, 0)->data(Qt::UserRole).toLongLong());
    return ids;
}

PreviewWindow* RegisterWindow::openChosen() {
    const int row = m_table->currentRow();
    if (row < 0)
        return nullptr;
    return openRecord(m_table->item(row, 0)->data(Qt::UserRole).toLongLong());
}

// Each way to fail shows a message and returns null: the register cannot be read, it has no such
// record, or the record does not fit the form.
PreviewWindow* RegisterWindow::openRecord(std::int64_t id) {
    std::optional<registry::Record> record;
    try {
        record = registry::FormRegister(m_services.file, registry::FormRegister::Access::Read).record(id);
    } catch (const registry::RegisterError& e) {
        m_services.failure(this, records::RecordTexts::problem(e));
        return nullptr;
    }
    // The list may be older than the file, so an id taken from the table need not exist any more.
    if (!record) {
        m_services.failure(this, tr("The register no longer holds record %1.").arg(id));
        return nullptr;
    }
    PreviewItem item;
    try {
        item = filledPreviewItem(record->filled);
    } catch (const std::exception& e) {
        // A record whose cells this program's form does not have.
        m_services.failure(this, tr("Record %1 cannot be shown on the form.").arg(id), QString::fromUtf8(e.what()));
        return nullptr;
    }
    // Both values go into one arg() call, so a "%1" or "%2" inside the title would not be taken
    // for a place to fill.
    item.title = tr("%1 (recorded %2)").arg(item.title, records::RecordTexts::madeAt(record->madeAt));
    const RegisterServices services = m_services;
    // The function is kept in the item and can run after openRecord() has returned, so it holds
    // copies of the record and the services instead of references to locals or to this window.
    item.makeSidePanel = [record = *record, services](QWidget* parent) -> QWidget* {
        return new RecordChangesPanel(record, services, parent);
    };
    std::vector<PreviewItem> items;
    items.push_back(std::move(item));
    auto* preview = new PreviewWindow(std::move(items), nullptr, this);
    // The preview deletes itself when it is closed, so the returned pointer is good only until
    // then.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    // Must come before the search below, which looks for the PreviewRecording among the preview's
    // children.
    furnishPreview(*preview, m_services);
    // The form is its record already: its exports are added to it.
    if (auto* recording = preview->findChild<PreviewRecording*>()) {
        // The preview holds a single item, so its document is number 0. "Record as handed in" is
        // hidden because this form is in the register already.
        recording->setRecord(0, id);
        recording->recordAction()->setVisible(false);
    }
    // The list shows the files added when the preview closes.
    connect(preview, &QDialog::finished, this, &RegisterWindow::reload);
    // show() does not wait for the preview to be closed, so the caller gets it while it is open.
    preview->show();
    return preview;
}

} // namespace app::registerui
