#pragma once

#include "app/shared/periodpresets.h"
#include "app/runs/runcontroller.h"
#include "app/register/registerservices.h"
#include "data/connection.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"
#include "reportdoc/document.h"
#include "reports/morbidity/morbidityrun.h"
#include "reports/visits/visitsrun.h"

#include <QWidget>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QSettings;
class QStandardItemModel;

namespace app {

class AllSixDialog;
class MorbidityPanel;
class ReportPreview;
class RunIndicator;
class UserMessages;
class VisitsPanel;
namespace registerui {
class RegisterWindow;
}

// What the main window asks of its surroundings. Empty members take the program's own: message
// boxes over the window, the modal preview window, the computer's local date, the user's
// settings.
struct MainWindowServices {
    UserMessages* messages = nullptr;
    ReportPreview* preview = nullptr;
    std::function<std::chrono::year_month_day()> today;
    // A settings file for the remembered choices; empty: the user's own settings.
    QString settingsFile;
    // Called with the all-six dialog before it is shown (tests and pictures fill it in and
    // accept it); empty: the dialog is shown modally.
    std::function<void(AllSixDialog&)> onAllSixDialog;
    // The register of forms made; empty: the one in the user's data folder.
    std::filesystem::path registerFile;
};

// The main window, frmOstel: six report panels, each wired to its report run, the action that
// makes all six forms of a period, the state of the connection and a command to connect again.
// The window keeps its own connection for the doctor list and the institution; each run reads
// on a connection of its own, off the window's thread.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Reads the configuration file and connects; a failed connection has been reported when
    // the constructor returns, and the window is made all the same.
    explicit MainWindow(const std::filesystem::path& configFile, MainWindowServices services = {},
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    MorbidityPanel& panel(reports::morbidity::MorbidityForm form) const;
    VisitsPanel& panel(reports::visits::VisitsForm form) const;
    const reportdoc::Document& document(reports::morbidity::MorbidityForm form) const;
    const reportdoc::Document& document(reports::visits::VisitsForm form) const;
    const std::vector<data::Doctor>& doctors() const { return m_doctors; }
    const data::Connection& connection() const { return m_connection; }
    // The runs of the six panels and of the all-six action (index 6).
    RunController& runs(std::size_t index) const { return *m_runs[index]; }
    bool isRunning() const;

    // The show handler: connects again if the connection is not open, loads the doctors and
    // the institution, and sets every panel's period to the last three months up to today
    // (or to its remembered preset), also when connecting failed.
    void formShow();

    // The six report commands. Each checks the panel's inputs, then starts its run; the
    // preview opens when the run has ended.
    void btnIzvestajClick();
    void btnIzvestaj1Click();
    void btnIzvestaj2Click();
    void dtnPosetaOrdinacijaClick();
    void btnPosetaDecaMladinaClick();
    void btnPosetaMladinaClick();

    // Asks for a period, a doctor and a settlement and makes the six forms into one preview.
    void allSixForms();
    // Reads the configuration file anew and connects.
    void connectAgain();
    // Asks for a period and a doctor and lists the records that would stop a form or that an
    // account warns about.
    void dataCheck();
    // Opens the register of forms made ("Forms made...") in a window of its own.
    registerui::RegisterWindow* openRegister();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool askAllSix(AllSixDialog& dialog);
    registerui::RegisterServices registerServices() const;
    void buildHeader();
    void buildPanels();
    void buildStatusStrip();
    void wireRemembering();
    void restoreChoices(bool doctorsOnly);
    bool loadLookups();
    void fillDoctorLists();
    void setConnected(bool connected);
    bool ensureConnected();
    void showConnectionFailure(const data::ConnectionParams& params, const std::string& clientMessage);
    void runMorbidityCommand(reports::morbidity::MorbidityForm form);
    void runVisitsCommand(reports::visits::VisitsForm form);
    bool checkDates(std::initializer_list<class DatePicker*> pickers);
    bool acceptPeriod(const data::Period& period);
    void startRun(std::size_t index, QPushButton* button, RunIndicator* indicator, RunJob job, RunJob accountJob);
    void runEnded(std::size_t index, const RunResult& result);

    std::unique_ptr<UserMessages> m_ownMessages;
    std::unique_ptr<ReportPreview> m_ownPreview;
    UserMessages* m_messages;
    ReportPreview* m_preview;
    std::function<std::chrono::year_month_day()> m_today;
    std::function<void(AllSixDialog&)> m_onAllSixDialog;
    std::filesystem::path m_registerFile;
    std::unique_ptr<QSettings> m_settings;
    std::filesystem::path m_configFile;

    data::Connection m_connection;
    data::QueryCatalogue m_catalogue;
    std::vector<data::Doctor> m_doctors;
    data::Institution m_institution;

    // frxDeca, frxMladina, frxDeca1, then frxPosetaOrdinacija, frxPosetaMladina, frxPosetaDeca.
    std::array<reportdoc::Document, 3> m_morbidityDocuments;
    std::array<reportdoc::Document, 3> m_visitsDocuments;

    // In the order of the forms' enumerations.
    std::array<MorbidityPanel*, 3> m_morbidityPanels{};
    std::array<VisitsPanel*, 3> m_visitsPanels{};
    QStandardItemModel* m_doctorModel;
    // Runs 0-2 belong to the morbidity panels, 3-5 to the visits panels, 6 to the all-six action.
    static constexpr std::size_t AllSixRun = 6;
    std::array<RunController*, AllSixRun + 1> m_runs{};
    // The choices each run was started with (for a visits form its period only), to title and name
    // its forms and to read the visits behind their cells; and the same run with its account.
    std::array<reports::morbidity::MorbidityRequest, 7> m_runRequests{};
    std::array<RunJob, 7> m_accountJobs{};
    QPushButton* m_allSixButton = nullptr;
    RunIndicator* m_allSixIndicator = nullptr;
    QLabel* m_connectionState = nullptr;
    QPushButton* m_reconnectButton = nullptr;
    QPushButton* m_dataCheckButton = nullptr;
};

} // namespace app
