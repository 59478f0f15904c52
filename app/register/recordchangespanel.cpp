/*
 * Compares a recorded form with the same form made on today's data and lists what differs.
 * findChanges() hands the comparison to a background read; its callback, showChanges(), fills the
 * list, marks the cells in the preview around the panel and announces the outcome. A row for a
 * changed cell carries the cell's name as user data, and that name decides whether the visits
 * button is enabled and which visits openVisits() asks for.
 */
#include "app/register/recordchangespanel.h"

#include "app/shared/dates.h"
#include "app/preview/previewwindow.h"
#include "app/records/recordtexts.h"
#include "app/register/backgroundread.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"
#include "reports/forms/formfiles.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <memory>

namespace app::registerui {

// The parameters are moved into the members, so the body must read m_record and m_services;
// `record` and `services` are already emptied there.
RecordChangesPanel::RecordChangesPanel(registry::Record record, RegisterServices services, QWidget* parent)
    : QWidget(parent), m_record(std::move(record)), m_services(std::move(services)) {
    setObjectName(QStringLiteral("recordChanges"));
    auto* about = new QLabel(records::RecordTexts::describe(m_record), this);
    about->setObjectName(QStringLiteral("recordAbout"));
    about->setWordWrap(true);
    // QLabel guesses the format by default; plain text keeps characters such as "<" in the
    // recorded data from being read as markup.
    about->setTextFormat(Qt::PlainText);
    m_changes = new QPushButton(tr("What changed since"), this);
    m_changes->setObjectName(QStringLiteral("whatChanged"));
    m_changes->setToolTip(tr("Make the form again on today's data and mark the cells that differ"));
    m_sentences = new QListWidget(this);
    m_sentences->setObjectName(QStringLiteral("changes"));
    m_sentences->setWordWrap(true);
    m_visits = new QPushButton(tr("Visits behind it now"), this);
    m_visits->setObjectName(QStringLiteral("visitsNow"));
    m_visits->setEnabled(false);
    // Hiding the button does not close the other way in: a double click on a sentence still
    // reaches openVisits(), which therefore tests openCellVisits itself.
    m_visits->setVisible(static_cast<bool>(m_services.openCellVisits));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addWidget(m_changes);
    layout->addWidget(m_sentences, 1);
    layout->addWidget(m_visits);
    setMinimumWidth(280);

    connect(m_changes, &QPushButton::clicked, this, &RecordChangesPanel::findChanges);
    connect(m_visits, &QPushButton::clicked, this, &RecordChangesPanel::openVisits);
    // There may be no current row, as in an emptied list, hence the null test. A sentence without
    // a cell also leaves the button disabled.
    connect(m_sentences, &QListWidget::currentRowChanged, this, [this] {
        const QListWidgetItem* item = m_sentences->currentItem();
        m_visits->setEnabled(item && !item->data(Qt::UserRole).toString().isEmpty());
    });
    connect(m_sentences, &QListWidget::itemDoubleClicked, this, &RecordChangesPanel::openVisits);
}

void RecordChangesPanel::findChanges() {
    // The day is taken here, on the window's thread, and the job gets copies of it and of the
    // record, so the job uses nothing of the panel.
    const std::chrono::year_month_day today = m_services.day();
    // Shared by the job, which writes it, and the callback, which moves it out; the diff does not
    // travel in the RunResult, which stays empty.
    auto result = std::make_shared<registry::RecordDiff>();
    RunJob job = [record = m_record, today, result](RunContext& context) {
        data::QueryCatalogue catalogue;
        const data::Institution institution = data::loadInstitution(context.connection(), catalogue.qPZU);
        *result = registry::diffRecord(record, context.connection(), catalogue, institution, today, formDate);
        return RunResult{};
    };
    BackgroundRead* read = BackgroundRead::start(m_services, std::move(job), window(),
                                                 tr("Making the form again on today's data..."),
                                                 [this, result] { showChanges(std::move(*result)); });
    // Without a read there would be no `ended` to enable the button again, so it is left as it is.
    if (!read)
        return;
    m_changes->setEnabled(false);
    connect(read, &BackgroundRead::ended, this, [this] { m_changes->setEnabled(true); });
}

void RecordChangesPanel::showChanges(registry::RecordDiff diff) {
    m_sentences->clear();
    const QStringList lines = records::RecordTexts::diffSentences(m_record, diff);
    QSet<QString> changed;
    // With two changed cells and three sentences, rows 0 and 1 get a cell name and row 2 gets
    // none, so row 2 offers no visits.
    for (int i = 0; i < lines.size(); ++i) {
        auto* item = new QListWidgetItem(lines[i], m_sentences);
        // The sentences of the changed cells come first, one a cell in the form's order.
        if (static_cast<std::size_t>(i) < diff.cells.size()) {
            const QString cell = QString::fromStdString(diff.cells[static_cast<std::size_t>(i)].cell);
            item->setData(Qt::UserRole, cell);
            changed.insert(cell);
        }
    }
    // In any other window the cast gives null and only the list is filled. The set is passed on
    // even when it is empty.
    if (auto* preview = qobject_cast<PreviewWindow*>(window()))
        preview->setHighlightedCells(preview->currentDocument(), changed);
    // Moved only now, because the loop above still reads diff.cells, and before the signal, so
    // that a listener finds the new outcome in diff().
    m_diff = std::move(diff);
    emit changesShown();
}

void RecordChangesPanel::openVisits() {
    const QListWidgetItem* item = m_sentences->currentItem();
    const QString cell = item ? item->data(Qt::UserRole).toString() : QString();
    if (cell.isEmpty() || !m_services.openCellVisits)
        return;
    // The form, period, doctor and settlement come from the record, so the visits are sought with
    // the choices the form was recorded with.
    const reports::forms::FilledForm& filled = m_record.filled;
    const QString baseFileName = QString::fromStdString(
        reports::forms::periodFileName(reports::forms::formName(filled.form), filled.period.from, filled.period.to));
    m_services.openCellVisits(filled.form, requestOf(filled), baseFileName, cell, window());
}

} // namespace app::registerui
