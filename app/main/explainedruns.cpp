#include "app/main/explainedruns.h"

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
#include <QWidget>

#include <memory>
#include <vector>

namespace app {

namespace {

// Runs the job off the window's thread and then calls done on the window's thread; a failure
// is shown under the title. The cursor says that something runs meanwhile.
void runThen(const data::ConnectionParams& params, RunJob job, QWidget* parent, const QString& title,
             std::function<void()> done) {
    auto* runs = new RunController(parent);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    auto end = [runs] {
        QApplication::restoreOverrideCursor();
        runs->deleteLater();
    };
    QObject::connect(runs, &RunController::finished, runs, [end, done](const RunResult&) {
        end();
        done();
    });
    QObject::connect(runs, &RunController::failed, runs, [end, parent, title](const RunFailure& failure) {
        end();
        QMessageBox::warning(
            parent, title,
            ExplainedRuns::tr("The visits could not be read.") + u'\n' + QString::fromStdString(failure.message) +
                (failure.details.empty() ? QString() : u'\n' + QString::fromStdString(failure.details)));
    });
    QObject::connect(runs, &RunController::cancelled, runs, end);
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
    auto additions = std::make_shared<std::vector<reports::audit::Addition>>();
    const std::string cellName = cell.toStdString();
    RunJob job = [form, request, cellName, additions](RunContext& context) {
        data::QueryCatalogue catalogue;
        reports::audit::explainCell(form, cellName, request, context.connection(), catalogue,
                                    [&](const reports::audit::Addition& a) { additions->push_back(a); });
        return RunResult{};
    };
    const bool morbidity = std::holds_alternative<reports::morbidity::MorbidityForm>(form);
    runThen(params, std::move(job), parent, address, [=] {
        // The cell as the form prints it; a heading's slash would make a folder of the name.
        QString printed = address;
        printed.replace(u'/', u'-').replace(u'\\', u'-');
        const QString title = std::visit([](auto f) { return formTitle(f); }, form) + QStringLiteral(": ") + address;
        auto* window = new explain::VisitListWindow(title, explain::ExplainedTables::additions(*additions, morbidity),
                                                    safeFileName(baseFileName + u' ' + printed), parent);
        window->show();
    });
}

void ExplainedRuns::explainItem(PreviewItem& item, const FormId& form,
                                const reports::morbidity::MorbidityRequest& request,
                                std::shared_ptr<RunAccounts> accounts, std::size_t position,
                                const data::ConnectionParams& params) {
    item.makeSidePanel = [accounts, position](QWidget* parent) -> QWidget* {
        return new PendingAccountPanel(accounts, position, parent);
    };
    const QString baseFileName = item.baseFileName;
    item.onCellActivated = [form, request, params, baseFileName](const QString& cell) {
        // The preview is modal: the list opens over it, as its own window.
        QWidget* over = QApplication::activeModalWidget();
        if (!over)
            over = QApplication::activeWindow();
        openCellVisits(form, request, params, baseFileName, cell, over);
    };
}

void ExplainedRuns::openDataCheck(const data::Period& period, const std::optional<data::Doctor>& doctor,
                                  const data::ConnectionParams& params, QWidget* parent) {
    auto check = std::make_shared<reports::audit::PeriodCheck>();
    const std::optional<std::string> code = doctor ? std::optional<std::string>(doctor->lekar_s) : std::nullopt;
    RunJob job = [period, code, check](RunContext& context) {
        *check = reports::audit::checkPeriod(context.connection(), period, code);
        return RunResult{};
    };
    const QString title = tr("Data check of %1 to %2").arg(dayText(period.from), dayText(period.to));
    const QString fileName =
        safeFileName(audit::VisitLists::checkSheetName() + u' ' + periodText(period.from, period.to));
    runThen(params, std::move(job), parent, title, [=] {
        QString heading = title;
        if (!check->formsCanBeMade())
            heading += u' ' + tr("(a form would stop)");
        auto* window = new explain::VisitListWindow(heading, explain::ExplainedTables::check(*check), fileName, parent);
        window->setSheetName(audit::VisitLists::checkSheetName());
        window->show();
    });
}

} // namespace app
