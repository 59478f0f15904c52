/*
 * Lets the user record the forms of a preview in the register, and keeps track of the files they
 * are exported to. furnishPreview() attaches a PreviewRecording to a preview with filled forms.
 * Recording goes through recordShown(), which makes the forms again in the background, and
 * madeAgain(), which stores them only if their cells still equal those shown. Record ids and
 * waiting exports are kept per document number: an export made before recording waits in memory
 * and goes in with the record, a later one is added to the stored record at once.
 */
#include "app/register/previewrecording.h"

#include "app/shared/dates.h"
#include "app/preview/previewwindow.h"
#include "app/records/recordtexts.h"
#include "app/register/backgroundread.h"
#include "app/register/comparisonwindow.h"
#include "app/register/filledpreview.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace app::registerui {

namespace {

// The register opened for writing; a register that cannot take records is said why, and none.
std::unique_ptr<registry::FormRegister> openToWrite(const RegisterServices& services, QWidget* parent) {
    try {
        // Callers open the register for each step and let it go when the step ends, so it is not
        // held open during a read. Null means the user has already been told why, and callers
        // simply return.
        return std::make_unique<registry::FormRegister>(services.file, registry::FormRegister::Access::Write);
    } catch (const registry::RegisterError& e) {
        services.failure(parent, records::RecordTexts::problem(e));
        return nullptr;
    }
}

} // namespace

// A child of the preview, so it lives as long as the window it serves. Both lists get their size
// here from the document count and are indexed by document number, so the preview must already
// hold its documents.
PreviewRecording::PreviewRecording(PreviewWindow& preview, RegisterServices services)
    : QObject(&preview), m_preview(preview), m_services(std::move(services)),
      m_records(static_cast<std::size_t>(preview.documentCount())),
      m_unrecordedExports(static_cast<std::size_t>(preview.documentCount())) {
    m_action = new QAction(tr("Record as handed in"), &preview);
    m_action->setObjectName(QStringLiteral("actionRecord"));
    m_action->setToolTip(tr("Keep the forms shown, with the visits they read, in the register of forms handed in"));
    connect(m_action, &QAction::triggered, this, &PreviewRecording::recordShown);
    registerBar(preview)->addAction(m_action);
    preview.addAction(m_action);
    connect(&preview, &PreviewWindow::exported, this, &PreviewRecording::addExport);
    updateAction();
}

void PreviewRecording::setRecord(int document, std::int64_t id) {
    // Registers nothing itself: it tells this object that the document already has a record, to
    // which later exports then go. A number out of range is ignored.
    if (document >= 0 && static_cast<std::size_t>(document) < m_records.size())
        m_records[static_cast<std::size_t>(document)] = id;
    updateAction();
}

std::optional<std::int64_t> PreviewRecording::record(int document) const {
    if (document < 0 || static_cast<std::size_t>(document) >= m_records.size())
        return std::nullopt;
    return m_records[static_cast<std::size_t>(document)];
}

// Offered while a filled form of the preview is not recorded and no recording runs.
void PreviewRecording::updateAction() {
    bool open = false;
    for (int d = 0; d < m_preview.documentCount(); ++d)
        open = open || (m_preview.filled(d) && !record(d));
    m_action->setEnabled(open && !m_reading);
}

void PreviewRecording::recordShown() {
    std::vector<const reports::forms::FilledForm*> shown;
    for (int d = 0; d < m_preview.documentCount(); ++d)
        if (const reports::forms::FilledForm* filled = m_preview.filled(d))
            shown.push_back(filled);
    // The list also holds forms already recorded, because they help decide the kind of run;
    // madeAgain() leaves them out.
    if (shown.empty() || m_reading)
        return;
    // A register that cannot take records stops before anything is read.
    if (!openToWrite(m_services, &m_preview))
        return;

    // The morbidity form's choices stand for the run: the visits forms take its period only.
    const auto chooser = std::find_if(shown.begin(), shown.end(), [](const reports::forms::FilledForm* f) {
        return std::holds_alternative<reports::morbidity::MorbidityForm>(f->form);
    });
    const reports::forms::FilledForm& first = chooser != shown.end() ? **chooser : *shown.front();
    // One filled form is made again by itself; two or more call for the joint run, from whose
    // result madeAgain() picks the shown ones by their form.
    const registry::RecordedRunKind kind =
        shown.size() > 1 ? registry::RecordedRunKind::AllSix : registry::RecordedRunKind::OneForm;
    // Copied out of the preview's form, since the job runs on another thread and must not look
    // into the window.
    const reports::forms::FormId form = first.form;
    const reports::morbidity::MorbidityRequest request = requestOf(first);
    const std::chrono::year_month_day today = m_services.day();
    auto made = std::make_shared<std::vector<registry::RecordedForm>>();
    RunJob job = [kind, form, request, today, made](RunContext& context) {
        data::QueryCatalogue catalogue;
        const data::Institution institution = data::loadInstitution(context.connection(), catalogue.qPZU);
        *made = registry::runRecorded(kind, form, request, context.connection(), catalogue, institution, today,
                                      formDate);
        return RunResult{};
    };
    BackgroundRead* read = BackgroundRead::start(m_services, std::move(job), &m_preview,
                                                 tr("Making the forms again with the visits they read..."),
                                                 [this, made] { madeAgain(*made); });
    if (!read)
        return;
    // Set only once the read is known to run: after a refused start no ended() would come to clear
    // it, and the action would stay disabled.
    m_reading = true;
    updateAction();
    // ended() comes after success, failure and Cancel alike, so the action is freed in each case.
    // On success it comes before madeAgain(), which therefore runs with the flag already cleared.
    connect(read, &BackgroundRead::ended, this, [this] {
        m_reading = false;
        updateAction();
    });
}

// Records the forms made again when each equals its form shown; else offers the new forms.
void PreviewRecording::madeAgain(const std::vector<registry::RecordedForm>& made) {
    // Pairs each document number with its form made again. The pointers lead into the caller's
    // vector, which has to outlive this call.
    std::vector<std::pair<int, const registry::RecordedForm*>> matched;
    bool same = true;
    for (int d = 0; d < m_preview.documentCount(); ++d) {
        const reports::forms::FilledForm* filled = m_preview.filled(d);
        if (!filled || record(d))
            continue;
        const auto again = std::find_if(made.begin(), made.end(),
                                        [&](const registry::RecordedForm& r) { return r.filled.form == filled->form; });
        // A single differing cell, say 12 shown and 13 now, is enough to stop, and then none of
        // the forms is recorded. A shown form missing from the new run counts as different too.
        if (again == made.end() || again->filled.cells != filled->cells) {
            same = false;
            break;
        }
        matched.emplace_back(d, &*again);
    }
    if (!same) {
        // Emitted before the question, which blocks until it is answered.
        emit formsDiffer();
        if (!m_services.question(&m_preview,
                                 tr("The data changed since this form was made: the database now gives other "
                                    "numbers, and only a form as it was shown can be recorded. Show the form as "
                                    "it is now?")))
            return;
        std::vector<PreviewItem> items;
        // All forms of the new run are shown, not just those that differ.
        for (const registry::RecordedForm& form : made)
            items.push_back(madePreviewItem(form, m_services));
        auto* now = new PreviewWindow(std::move(items), nullptr, &m_preview);
        now->setAttribute(Qt::WA_DeleteOnClose);
        now->setWindowModality(Qt::WindowModal);
        // Gives the new preview its own recording and comparison, so the forms as they are now can
        // be recorded from there. The ones in this preview stay unrecorded.
        furnishPreview(*now, m_services);
        now->show();
        return;
    }
    const std::unique_ptr<registry::FormRegister> reg = openToWrite(m_services, &m_preview);
    if (!reg)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // The shown forms are recorded together or not at all, each with the files it was exported
    // to before.
    std::vector<registry::Record> all;
    for (const auto& [document, form] : matched) {
        // The record is made from the form made again, which carries its run's account, and not
        // from the one on view; their cells were found equal above. One moment is used for the
        // whole group.
        all.push_back(records::makeRecord(*form, m_services.params, now));
        all.back().exports = m_unrecordedExports[static_cast<std::size_t>(document)];
    }
    std::vector<std::int64_t> ids;
    try {
        // The ids come in the order of the records handed over, so ids[m] belongs to matched[m].
        // If addAll() throws, ids stays empty and the waiting exports are kept, so the user can
        // try again.
        ids = reg->addAll(all);
        for (std::size_t m = 0; m < matched.size(); ++m) {
            const auto document = static_cast<std::size_t>(matched[m].first);
            m_records[document] = ids[m];
            m_unrecordedExports[document].clear();
        }
    } catch (const registry::RegisterError& e) {
        m_services.failure(&m_preview, records::RecordTexts::problem(e));
    }
    updateAction();
    // Empty after a failure, or when no document was left to record: then there is no message and
    // no signal.
    if (ids.empty())
        return;
    m_preview.setStatus(tr("Recorded as handed in (register record(s) %1).", nullptr, static_cast<int>(ids.size()))
                            .arg(records::recordNumbers(ids)));
    emit recorded();
}

void PreviewRecording::addExport(int document, const QString& path, const QString& kind) {
    if (document < 0 || static_cast<std::size_t>(document) >= m_records.size() || !m_preview.filled(document))
        return;
    // The path is made absolute, as a relative one would lose its meaning once the program runs
    // from another folder.
    const registry::ExportEntry entry{QFileInfo(path).absoluteFilePath().toStdString(), kind.toStdString(),
                                      records::isoMoment(QDateTime::currentDateTime())};
    const std::optional<std::int64_t> id = record(document);
    if (!id) {
        // Kept until madeAgain() stores the form and writes the entry with it.
        m_unrecordedExports[static_cast<std::size_t>(document)].push_back(entry);
        return;
    }
    const std::unique_ptr<registry::FormRegister> reg = openToWrite(m_services, &m_preview);
    if (!reg)
        return;
    try {
        reg->addExport(*id, entry);
    } catch (const registry::RegisterError& e) {
        m_services.failure(&m_preview, records::RecordTexts::problem(e));
    }
}

void furnishPreview(PreviewWindow& preview, const RegisterServices& services) {
    preview.setConfigFile(services.configFile);
    bool filled = false;
    for (int d = 0; d < preview.documentCount(); ++d)
        filled = filled || preview.filled(d);
    if (!filled)
        return;
    // Owned by the preview through its parent, so no pointer is kept. It comes before the
    // comparison, which puts its action first in the shared bar.
    new PreviewRecording(preview, services);
    offerComparison(preview, services);
}

QToolBar* registerBar(PreviewWindow& preview) {
    // The first caller creates the bar and later ones find it by name, so this name and the one
    // set below must stay the same or a second bar would appear.
    if (auto* bar = preview.findChild<QToolBar*>(QStringLiteral("registerBar")))
        return bar;
    // A row of its own under the preview's toolbar, which the window's width already fills.
    auto* bar = new QToolBar(&preview);
    bar->setObjectName(QStringLiteral("registerBar"));
    bar->setAccessibleName(PreviewRecording::tr("Register of forms"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (auto* layout = qobject_cast<QVBoxLayout*>(preview.layout()))
        layout->insertWidget(1, bar);
    return bar;
}

} // namespace app::registerui
