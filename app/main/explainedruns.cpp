/*
 * Reads the visits or records behind a form's numbers and shows them in list windows. Each request
 * packs its reading into a job, run off the window's thread, and a callback that opens the window
 * once the job has finished. Job and callback share the list through a shared pointer: the job
 * fills it, then the callback hands it to the window. A preview item gets closures instead, which
 * do their work only when called.
 */
#include "app/main/explainedruns.h"

#include "app/audit/accounttext.h"
#include "app/audit/celladdress.h"
#include "app/audit/visitlists.h"
#include "app/explain/explainedtables.h"
#include "app/explain/visitlistwindow.h"
#include "app/formtitles.h"
#include "app/shared/dates.h"
#include "app/preview/filenames.h"
#include "data/querycatalogue.h"
#include "reports/audit/celldrill.h"
#include "reports/audit/periodcheck.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace app {

namespace {

// Runs the job off the window's thread and then calls done on the window's thread; a failure
// is shown under the title. A progress window counts the visits read and offers to cancel the
// read: a year's visits take a while.
void runThen(const data::ConnectionParams& params, RunJob job, QWidget* parent, const QString& title,
             std::function<void()> done) {
    // Both objects belong to the parent and serve as context for the connections below, so a
    // parent destroyed during the read takes the handlers with it and done is not called for a
    // dead window.
    auto* runs = new RunController(parent);
    // The range 0 to 0 shows a busy bar until an estimate arrives.
    auto* progress =
        new QProgressDialog(ExplainedRuns::tr("Reading the visits..."), ExplainedRuns::tr("Cancel"), 0, 0, parent);
    progress->setObjectName(QStringLiteral("listProgress"));
    progress->setWindowTitle(title);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(500);
    // Without these two the window would reset and hide itself on reaching the maximum, which can
    // happen before the job has ended.
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    // Called from the controller's own signals, hence deleteLater: a direct delete would destroy
    // the sender while it is still emitting. The progress window is hidden first because its
    // deletion waits for the event loop.
    auto end = [runs, progress] {
        progress->hide();
        progress->deleteLater();
        runs->deleteLater();
    };
    QObject::connect(progress, &QProgressDialog::canceled, runs, &RunController::cancel);
    QObject::connect(runs, &RunController::progressed, progress, [progress](qint64 rowsRead, qint64 estimate) {
        progress->setLabelText(ExplainedRuns::tr("Visits read: %1").arg(countText(rowsRead)));
        // Past the estimate the bar stays put and only the label counts on. An estimate of 250000
        // with 40000 rows read puts the bar at 40 of 250; an estimate of 400 gives a maximum of 1,
        // as 0 would make it a busy bar again.
        if (estimate > 0 && rowsRead <= estimate) {
            // The estimate in thousands keeps the bar within an int's range.
            progress->setMaximum(static_cast<int>(std::max<qint64>(1, estimate / 1000)));
            progress->setValue(static_cast<int>(rowsRead / 1000));
        }
    });
    // The result is ignored because the jobs leave their output in the shared list.
    QObject::connect(runs, &RunController::finished, runs, [end, done](const RunResult&) {
        end();
        done();
    });
    QObject::connect(runs, &RunController::failed, runs, [end, parent, title](const RunFailure& failure) {
        end();
        // The server's words under "Show Details..."; the box does not hold up the window's thread.
        auto* box = new QMessageBox(QMessageBox::Warning, title,
                                    ExplainedRuns::tr("The visits could not be read.") + QStringLiteral("\n\n") +
                                        failure.text(),
                                    QMessageBox::Ok, parent);
        box->setObjectName(QStringLiteral("readFailure"));
        box->setDetailedText(failure.detailText());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
    QObject::connect(runs, &RunController::cancelled, runs, end);
    // A refused start cleans up here; as after a cancel or a failure, done is not called.
    if (!runs->start(params, std::move(job)))
        end();
}

} // namespace

void ExplainedRuns::openCellVisits(const FormId& form, const reports::morbidity::MorbidityRequest& request,
                                   const data::ConnectionParams& params, const QString& baseFileName,
                                   const QString& cell, QWidget* parent) {
    const QString address = audit::CellAddress::of(form, cell);
    if (address.isEmpty())
        return;
    // Passed both for the headers here and for each row in the job, so that the two are built for
    // the same kind of form.
    const bool morbidity = std::holds_alternative<reports::morbidity::MorbidityForm>(form);
    // Filled on the run's thread, shown on the window's once the run has ended.
    auto additions = std::make_shared<audit::CompactList>(audit::VisitLists::additionsList(morbidity));
    const std::string cellName = cell.toStdString();
    // Captured by value because this method returns without waiting for the job; only the list is
    // shared, through its pointer.
    RunJob job = [form, request, cellName, additions, morbidity](RunContext& context) {
        data::QueryCatalogue catalogue;
        reports::audit::explainCell(
            form, cellName, request, context.connection(), catalogue,
            [&](const reports::audit::Addition& a) { audit::VisitLists::addAddition(*additions, a, morbidity); });
        return RunResult{};
    };
    runThen(params, std::move(job), parent, address, [=] {
        // The cell as the form prints it; a heading's slash would make a folder of the name.
        QString printed = address;
        // An address of A/B gives A-B in the file name, while the title keeps A/B.
        printed.replace(u'/', u'-').replace(u'\\', u'-');
        const QString title = std::visit([](auto f) { return formTitle(f); }, form) + QStringLiteral(": ") + address;
        auto* window =
            new explain::VisitListWindow(title, additions, safeFileName(baseFileName + u' ' + printed), parent);
        window->show();
    });
}

void ExplainedRuns::explainItem(PreviewItem& item, const FormId& form,
                                const reports::morbidity::MorbidityRequest& request,
                                std::shared_ptr<RunAccounts> accounts, std::size_t position,
                                const data::ConnectionParams& params) {
    // Each closure that needs the accounts holds the shared pointer, which keeps them alive as
    // long as the item can ask for them.
    item.makeSidePanel = [accounts, position](QWidget* parent) -> QWidget* {
        return new PendingAccountPanel(accounts, position, parent);
    };
    // Looked up at each call; a position without an account gives nullopt.
    item.account = [accounts, position]() -> std::optional<explain::AccountView> {
        if (const reports::audit::RunAccount* account = accounts->account(position))
            return explain::ExplainedTables::account(*account);
        return std::nullopt;
    };
    // Copied so that the closure below does not refer to the item, which may be gone when a cell
    // is activated.
    const QString baseFileName = item.baseFileName;
    item.onCellActivated = [form, request, params, baseFileName](const QString& cell) {
        // The preview is modal: the list opens over it, as its own window.
        QWidget* over = QApplication::activeModalWidget();
        if (!over)
            over = QApplication::activeWindow();
        openCellVisits(form, request, params, baseFileName, cell, over);
    };
    item.cellTip = [form](const QString& cell) { return audit::AccountText::ageColumnTip(form, cell); };
}

void ExplainedRuns::openDataCheck(const data::Period& period, const std::optional<data::Doctor>& doctor,
                                  const data::ConnectionParams& params, QWidget* parent) {
    auto lines = std::make_shared<audit::CompactList>(audit::VisitLists::checkHeaders());
    auto formsCanBeMade = std::make_shared<bool>(true);
    const std::optional<std::string> code = doctor ? std::optional<std::string>(doctor->lekar_s) : std::nullopt;
    RunJob job = [period, code, lines, formsCanBeMade](RunContext& context) {
        // The job assigns through the pointers, replacing the list that held only headers, so the
        // callback's copies of the pointers see the new contents.
        const reports::audit::PeriodCheck check = reports::audit::checkPeriod(context.connection(), period, code);
        *formsCanBeMade = check.formsCanBeMade();
        *lines = audit::VisitLists::checkList(check);
        return RunResult{};
    };
    QString title = tr("Data check of %1 to %2").arg(dayText(period.from), dayText(period.to));
    if (doctor)
        title += QStringLiteral(", ") + audit::AccountText::doctor(doctor->ime, doctor->lekar_s);
    const QString fileName =
        safeFileName(audit::VisitLists::checkSheetName() + u' ' + periodText(period.from, period.to));
    runThen(params, std::move(job), parent, title, [=] {
        QString heading = title;
        // Known only after the check, so the note is added here; the file name, made beforehand,
        // goes without it.
        if (!*formsCanBeMade)
            heading += u' ' + tr("(a form would stop)");
        auto* window = new explain::VisitListWindow(heading, lines, fileName, parent);
        window->setSheetName(audit::VisitLists::checkSheetName());
        window->show();
    });
}

} // namespace app
