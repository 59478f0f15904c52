// The runs of the report commands and the previews of their forms.
#include "app/main/mainwindow.h"

#include "app/formtext.h"
#include "app/formtitles.h"
#include "app/audit/accounttext.h"
#include "app/main/allsixdialog.h"
#include "app/main/datacheckdialog.h"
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
#include "app/preview/modalpreview.h"
#include "app/preview/previewwindow.h"
#include "app/preview/savedreport.h"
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
#include <QFileDialog>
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

// The preview's item for a filled form of a run: titled by the form, its files named as every
// preview of a filled form names them; the account of the run (its form at this position among
// the accounts') beside the pages and the visits behind a cell.
PreviewItem previewItem(reportdoc::Document document, const RunResult::Filled& filled,
                        const reports::morbidity::MorbidityRequest& request,
                        const std::shared_ptr<RunAccounts>& accounts, std::size_t position,
                        const data::ConnectionParams& params, const data::Institution& institution) {
    const FormId& form = filled.form;
    const reports::forms::FilledForm filledForRegister = filledForm(filled, request, institution);
    PreviewItem item{std::move(document),
                     std::visit([](auto f) { return formTitle(f); }, form),
                     registerui::filledFileName(filledForRegister),
                     {},
                     {},
                     std::nullopt,
                     {}};
    ExplainedRuns::explainItem(item, form, request, accounts, position, params);
    item.filled = filledForRegister;
    return item;
}

} // namespace

// The command's button stays disabled while its run counts, so that the same form cannot be
// started twice; it is enabled again before the preview opens. The run only counts; its account
// is read when the preview shows the forms.
void MainWindow::startRun(std::size_t run, QPushButton* button, RunIndicator* indicator, RunJob job,
                          RunJob accountJob) {
    if (!m_runs[run]->start(m_session->params(), std::move(job)))
        return;
    m_accountJobs[run] = std::move(accountJob);
    button->setEnabled(false);
    indicator->begin();
    connect(m_runs[run], &RunController::progressed, indicator, &RunIndicator::setProgress, Qt::UniqueConnection);
}

// From the click on, the command's button is disabled and its indicator offers Cancel: first
// while the window's session is checked off the window's thread, then while the run counts.
// start() is called once the session answers; false when it started nothing.
void MainWindow::runWhenConnected(std::size_t run, std::function<bool()> start) {
    m_awaitingSession[run] = true;
    showRunning(run, true);
    m_session->check([this, run, start = std::move(start)](bool connected) {
        if (!m_awaitingSession[run])
            return; // cancelled while the session was checked
        m_awaitingSession[run] = false;
        if (!connected || !start())
            showRunning(run, false);
    });
}

// Cancel ends the command at once, whether its run counts or it still waits for the session.
void MainWindow::cancelRun(std::size_t run) {
    if (!m_awaitingSession[run]) {
        m_runs[run]->cancel();
        return;
    }
    m_awaitingSession[run] = false;
    showRunning(run, false);
}

void MainWindow::showRunning(std::size_t run, bool running) {
    QPushButton* button = m_allSixButton;
    RunIndicator* indicator = m_allSixIndicator;
    if (run < 3) {
        button = m_morbidityPanels[run]->button();
        indicator = m_morbidityPanels[run]->runIndicator();
    } else if (run < 6) {
        button = m_visitsPanels[run - 3]->button();
        indicator = m_visitsPanels[run - 3]->runIndicator();
    }
    if (running)
        indicator->begin();
    else
        indicator->end();
    button->setEnabled(!running);
}

void MainWindow::runEnded(std::size_t run, const RunResult& result) {
    showRunning(run, false);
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
    const auto accounts = std::make_shared<RunAccounts>(m_session->params(), m_accountJobs[run], std::move(shown));
    if (run != AllSixRun) {
        const RunResult::Filled& filled = result.forms.front();
        reportdoc::Document& document = run < 3 ? m_morbidityDocuments[run] : m_visitsDocuments[run - 3];
        for (const reports::CellText& cell : filled.cells)
            document.setText(cell.name, cell.text, reportdoc::TextEncoding::Utf8);
        std::vector<PreviewItem> items;
        items.push_back(
            previewItem(document, filled, m_runRequests[run], accounts, 0, m_session->params(), m_institution));
        m_preview->show(this, std::move(items));
        return;
    }
    std::vector<PreviewItem> items;
    for (std::size_t i = 0; i < result.forms.size(); ++i) {
        const RunResult::Filled& filled = result.forms[i];
        reportdoc::Document document = registerui::formTemplate(filled.form);
        for (const reports::CellText& cell : filled.cells)
            document.setText(cell.name, cell.text, reportdoc::TextEncoding::Utf8);
        items.push_back(previewItem(std::move(document), filled, m_runRequests[run], accounts, i, m_session->params(),
                                    m_institution));
    }
    m_preview->show(this, std::move(items));
}

void MainWindow::allSixForms() {
    if (m_runs[AllSixRun]->isRunning() || m_awaitingSession[AllSixRun])
        return;
    runWhenConnected(AllSixRun, [this] { return startAllSix(); });
}

// The period dialog once the session has answered, with the doctors as read anew.
bool MainWindow::startAllSix() {
    showRunning(AllSixRun, false);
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
        dialog.periodFields().presets()->showPeriod(*typed);
    if (!askAllSix(dialog))
        return false;
    const AllSixChoice choice = dialog.choice();
    if (!acceptPeriod(choice.request.period))
        return false;
    rememberPreset(settings, QStringLiteral("allSix/preset"), choice.preset);
    rememberTypedPeriod(settings, QStringLiteral("allSix/typed"),
                        choice.preset ? std::nullopt : std::optional(choice.request.period));
    settings.setValue(QStringLiteral("allSix/doctor"), QString::fromStdString(dialog.doctorCode()));
    settings.setValue(QStringLiteral("allSix/allDoctors"), !choice.request.doctor.has_value());
    settings.setValue(QStringLiteral("allSix/settlement"), settlementKey(choice.request.settlement));
    m_runRequests[AllSixRun] = choice.request;
    startRun(AllSixRun, m_allSixButton, m_allSixIndicator, allSixJob(choice.request, m_today()),
             allSixJob(choice.request, m_today(), Accounting::On));
    return true;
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
    services.params = m_session->params();
    services.configFile = m_configFile;
    services.today = m_today;
    services.openCellVisits = [params = m_session->params()](const FormId& form,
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

bool MainWindow::openSavedReport() {
    const QString path = m_chooseSavedReport
                             ? m_chooseSavedReport(this)
                             : QFileDialog::getOpenFileName(this, PreviewWindow::tr("Open report"),
                                                            PreviewWindow::lastFolder(), savedReportFilter());
    if (path.isEmpty())
        return false;
    SavedReport opened = readSavedReport(path);
    if (!opened.item) {
        m_messages->error(opened.message);
        return false;
    }
    std::vector<PreviewItem> items;
    items.push_back(std::move(*opened.item));
    m_preview->show(this, std::move(items));
    return true;
}

void MainWindow::dataCheck() {
    if (!m_dataCheckButton->isEnabled())
        return;
    m_dataCheckButton->setEnabled(false);
    m_session->check([this](bool connected) {
        m_dataCheckButton->setEnabled(true);
        if (connected)
            startDataCheck();
    });
}

void MainWindow::startDataCheck() {
    // Every doctor, those who have left too: the lists of the forms hold only the active ones.
    // Read with the doctor list, off the window's thread.
    std::vector<data::Doctor> doctors = m_everyDoctor;
    QSettings& settings = *m_settings;
    DataCheckDialog dialog(std::move(doctors), m_today, this);
    const std::optional<PeriodPreset> preset = rememberedPreset(settings, QStringLiteral("dataCheck/preset"));
    const std::optional<data::Period> typed =
        preset ? std::nullopt : rememberedTypedPeriod(settings, QStringLiteral("dataCheck/typed"));
    if (typed)
        dialog.periodFields().presets()->showPeriod(*typed);
    else
        dialog.periodFields().presets()->apply(preset.value_or(PeriodPreset::PreviousQuarter));
    dialog.chooseDoctor(settings.value(QStringLiteral("dataCheck/doctor")).toString().toStdString());
    if (m_onDataCheckDialog)
        m_onDataCheckDialog(dialog);
    else
        dialog.exec();
    if (dialog.result() != QDialog::Accepted)
        return;
    const std::optional<data::Doctor> doctor = dialog.doctor();
    rememberPreset(settings, QStringLiteral("dataCheck/preset"), dialog.periodFields().presets()->preset());
    rememberTypedPeriod(settings, QStringLiteral("dataCheck/typed"),
                        dialog.periodFields().presets()->preset() ? std::nullopt : std::optional(dialog.period()));
    settings.setValue(QStringLiteral("dataCheck/doctor"), doctor ? QString::fromStdString(doctor->lekar_s) : QString());
    ExplainedRuns::openDataCheck(dialog.period(), doctor, m_session->params(), this);
}

} // namespace app
