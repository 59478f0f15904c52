// The runs of the report commands and the previews of their forms.
#include "app/main/mainwindow.h"

#include "app/formtext.h"
#include "app/formtitles.h"
#include "app/audit/accounttext.h"
#include "app/main/allsixdialog.h"
#include "app/shared/connectionproblem.h"
#include "app/shared/connectionsetup.h"
#include "app/shared/databaseerror.h"
#include "app/main/datepicker.h"
#include "app/main/explainedruns.h"
#include "app/shared/dates.h"
#include "app/main/messageboxes.h"
#include "app/main/morbiditypanel.h"
#include "app/main/presetbox.h"
#include "app/main/rememberedchoices.h"
#include "app/main/reportjobs.h"
#include "app/main/runindicator.h"
#include "app/shared/serversettings.h"
#include "app/main/visitspanel.h"
#include "app/preview/filenames.h"
#include "app/preview/modalpreview.h"
#include "app/records/recordtexts.h"
#include "app/register/filledpreview.h"
#include "app/register/previewrecording.h"
#include "app/register/registerwindow.h"
#include "data/dberror.h"
#include "reportdoc/templates/templates.h"
#include "reports/forms/formfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>

#include <optional>
#include <variant>

namespace app {


using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

namespace {

// The form as its run filled it, kept with its preview item for the register of forms made.
reports::forms::FilledForm filledForm(const RunResult::Filled& filled,
                                      const reports::morbidity::MorbidityRequest& request,
                                      const data::Institution& institution) {
    const bool morbidity = std::holds_alternative<MorbidityForm>(filled.form);
    return {filled.form, request.period, morbidity ? request.doctor : std::nullopt,
            morbidity ? request.settlement : data::Settlement::GradSelo, institution, filled.cells};
}

// What sets a morbidity form's files apart from those of other choices: the doctor's code (every
// doctor's patients otherwise) and the settlement when one is chosen; nothing for a visits form.
QString fileNameChoices(const FormId& form, const reports::morbidity::MorbidityRequest& request) {
    if (!std::holds_alternative<reports::morbidity::MorbidityForm>(form))
        return {};
    QString choices = u' ' + (request.doctor ? QString::fromUtf8(request.doctor->lekar_s.data(),
                                                                  static_cast<qsizetype>(request.doctor->lekar_s.size()))
                                             : MainWindow::tr("all doctors"));
    if (request.settlement == data::Settlement::Grad)
        choices += u' ' + MainWindow::tr("urban");
    else if (request.settlement == data::Settlement::Selo)
        choices += u' ' + MainWindow::tr("rural");
    return choices;
}

// The preview's item for a filled form of a run: titled by the form, its files named by form and
// period; the account of the run (its form at this position among the accounts') beside the pages
// and the visits behind a cell.
PreviewItem previewItem(reportdoc::Document document, const RunResult::Filled& filled,
                        const reports::morbidity::MorbidityRequest& request,
                        const std::shared_ptr<RunAccounts>& accounts, std::size_t position,
                        const data::ConnectionParams& params, const data::Institution& institution) {
    const FormId& form = filled.form;
    const QString title = std::visit([](auto f) { return formTitle(f); }, form);
    PreviewItem item{std::move(document),
                     title,
                     safeFileName(title + fileNameChoices(form, request) + u' ' +
                                  periodText(request.period.from, request.period.to)),
                     {},
                     {},
                     std::nullopt};
    ExplainedRuns::explainItem(item, form, request, accounts, position, params);
    item.filled = filledForm(filled, request, institution);
    return item;
}

} // namespace

// The command's button stays disabled while its run counts, so that the same form cannot be
// started twice; it is enabled again before the preview opens. The run only counts; its account
// is read when the preview shows the forms.
void MainWindow::startRun(std::size_t run, QPushButton* button, RunIndicator* indicator, RunJob job,
                          RunJob accountJob) {
    if (!m_runs[run]->start(m_connection.params(), std::move(job)))
        return;
    m_accountJobs[run] = std::move(accountJob);
    button->setEnabled(false);
    indicator->begin();
    connect(m_runs[run], &RunController::progressed, indicator, &RunIndicator::setProgress, Qt::UniqueConnection);
}

void MainWindow::runEnded(std::size_t run, const RunResult& result) {
    QPushButton* button = m_allSixButton;
    RunIndicator* indicator = m_allSixIndicator;
    if (run < 3) {
        button = m_morbidityPanels[run]->button();
        indicator = m_morbidityPanels[run]->runIndicator();
    } else if (run < 6) {
        button = m_visitsPanels[run - 3]->button();
        indicator = m_visitsPanels[run - 3]->runIndicator();
    }
    indicator->end();
    button->setEnabled(true);
    if (result.forms.empty())
        return;
    // The form is shown all the same; the user learns why some of its letters are marks.
    // An empty form is shown all the same; the user learns first that the period holds no visit.
    if (result.emptyPeriod)
        m_messages->information(audit::AccountText::periodNote(*result.emptyPeriod));
    if (const QString warning = unreadableTextWarning(result.unreadableText); !warning.isEmpty())
        m_messages->information(warning);

    // One read of the accounts for all the forms of the run, shared by their panels.
    std::vector<reports::CellTexts> shown;
    for (const RunResult::Filled& filled : result.forms)
        shown.push_back(filled.cells);
    const auto accounts = std::make_shared<RunAccounts>(m_connection.params(), m_accountJobs[run], std::move(shown));
    if (run != AllSixRun) {
        const RunResult::Filled& filled = result.forms.front();
        reportdoc::Document& document = run < 3 ? m_morbidityDocuments[run] : m_visitsDocuments[run - 3];
        for (const reports::CellText& cell : filled.cells)
            document.setText(cell.name, cell.text, reportdoc::TextEncoding::Utf8);
        std::vector<PreviewItem> items;
        items.push_back(
            previewItem(document, filled, m_runRequests[run], accounts, 0, m_connection.params(), m_institution));
        m_preview->show(this, std::move(items));
        return;
    }
    std::vector<PreviewItem> items;
    for (std::size_t i = 0; i < result.forms.size(); ++i) {
        const RunResult::Filled& filled = result.forms[i];
        reportdoc::Document document = registerui::formTemplate(filled.form);
        for (const reports::CellText& cell : filled.cells)
            document.setText(cell.name, cell.text, reportdoc::TextEncoding::Utf8);
        items.push_back(previewItem(std::move(document), filled, m_runRequests[run], accounts, i, m_connection.params(),
                                    m_institution));
    }
    m_preview->show(this, std::move(items));
}

void MainWindow::allSixForms() {
    if (m_runs[AllSixRun]->isRunning() || !ensureConnected())
        return;
    QSettings& settings = *m_settings;
    AllSixDialog dialog(m_doctorModel, m_doctors, m_today, this);
    const std::optional<PeriodPreset> preset = rememberedPreset(settings, QStringLiteral("allSix/preset"));
    const std::optional<data::Period> typed =
        preset ? std::nullopt : rememberedTypedPeriod(settings, QStringLiteral("allSix/typed"));
    dialog.setChoice(typed ? std::nullopt : std::optional(preset.value_or(PeriodPreset::PreviousQuarter)),
                     settings.value(QStringLiteral("allSix/doctor")).toString().toStdString(),
                     settings.value(QStringLiteral("allSix/allDoctors"), false).toBool(),
                     settlementFromKey(settings.value(QStringLiteral("allSix/settlement")).toString()));
    if (typed)
        dialog.presetBox()->showPeriod(*typed);
    if (!askAllSix(dialog))
        return;
    const AllSixChoice choice = dialog.choice();
    if (!acceptPeriod(choice.request.period))
        return;
    rememberPreset(settings, QStringLiteral("allSix/preset"), choice.preset);
    rememberTypedPeriod(settings, QStringLiteral("allSix/typed"),
                        choice.preset ? std::nullopt : std::optional(choice.request.period));
    settings.setValue(QStringLiteral("allSix/doctor"), QString::fromStdString(dialog.doctorCode()));
    settings.setValue(QStringLiteral("allSix/allDoctors"), !choice.request.doctor.has_value());
    settings.setValue(QStringLiteral("allSix/settlement"), settlementKey(choice.request.settlement));
    m_runRequests[AllSixRun] = choice.request;
    startRun(AllSixRun, m_allSixButton, m_allSixIndicator, allSixJob(choice.request, m_today()),
             allSixJob(choice.request, m_today(), Accounting::On));
}

// Shows the period dialog (or hands it to the test's hook); true when the user accepted it.
bool MainWindow::askAllSix(AllSixDialog& dialog) {
    if (m_onAllSixDialog)
        m_onAllSixDialog(dialog);
    else
        dialog.exec();
    return dialog.result() == QDialog::Accepted;
}

registerui::RegisterServices MainWindow::registerServices() const {
    registerui::RegisterServices services;
    services.file = m_registerFile.empty() ? records::defaultRegisterPath() : m_registerFile;
    services.params = m_connection.params();
    services.today = m_today;
    services.openCellVisits = [params = m_connection.params()](const FormId& form,
                                                               const reports::morbidity::MorbidityRequest& request,
                                                               const QString& baseFileName, const QString& cell,
                                                               QWidget* parent) {
        ExplainedRuns::openCellVisits(form, request, params, baseFileName, cell, parent);
    };
    return services;
}

registerui::RegisterWindow* MainWindow::openRegister() {
    auto* window = new registerui::RegisterWindow(registerServices(), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

void MainWindow::dataCheck() {
    if (!ensureConnected())
        return;
    AllSixDialog dialog(m_doctorModel, m_doctors, m_today, this);
    dialog.setWindowTitle(tr("Data check"));
    dialog.setChoice(PeriodPreset::PreviousQuarter, {}, true, data::Settlement::GradSelo);
    if (!askAllSix(dialog))
        return;
    const AllSixChoice choice = dialog.choice();
    ExplainedRuns::openDataCheck(choice.request.period, choice.request.doctor, m_connection.params(), this);
}

} // namespace app
