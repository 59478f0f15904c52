#pragma once

#include "data/connection.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"
#include "demographics/tallyarrays.h"
#include "demographics/visitcounters.h"
#include "reportdoc/document.h"
#include "reports/celltexts.h"
#include "reports/morbidity/morbidityrun.h"
#include "reports/visits/visitsrun.h"

#include <QWidget>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QStandardItemModel;

namespace app {

class MorbidityPanel;
class ReportPreview;
class UserMessages;
class VisitsPanel;

// What the main window asks of its surroundings. Empty members take the program's own: message
// boxes over the window, the modal preview window, the computer's local date.
struct MainWindowServices {
    UserMessages* messages = nullptr;
    ReportPreview* preview = nullptr;
    std::function<std::chrono::year_month_day()> today;
};

// The main window, frmOstel: six report panels, each wired to its report run, and everything a
// run needs for the whole life of the program: the connection, the queries, the doctor list,
// the institution, the tally arrays and counters and one report document per form.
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

    // The show handler: connects again if the connection is not open, loads the doctors and
    // the institution, and sets every panel's period to the last three months up to today.
    // A database error is shown and ends the handler there.
    void formShow();

    // The six report commands. Each returns when the preview has been closed, or after a
    // message when the run could not be made.
    void btnIzvestajClick();
    void btnIzvestaj1Click();
    void btnIzvestaj2Click();
    void dtnPosetaOrdinacijaClick();
    void btnPosetaDecaMladinaClick();
    void btnPosetaMladinaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildHeader();
    void buildPanels();
    void fillDoctorLists();
    void runMorbidityCommand(reports::morbidity::MorbidityForm form);
    void runVisitsCommand(reports::visits::VisitsForm form);
    void showReport(const reportdoc::Document& document);

    std::unique_ptr<UserMessages> m_ownMessages;
    std::unique_ptr<ReportPreview> m_ownPreview;
    UserMessages* m_messages;
    ReportPreview* m_preview;
    std::function<std::chrono::year_month_day()> m_today;

    data::Connection m_connection;
    data::QueryCatalogue m_catalogue;
    std::vector<data::Doctor> m_doctors;
    data::Institution m_institution;
    std::unique_ptr<demographics::TallyArrays> m_tallies;
    demographics::VisitCounters m_counters;

    // frxDeca, frxMladina, frxDeca1, then frxPosetaOrdinacija, frxPosetaMladina, frxPosetaDeca.
    std::array<reportdoc::Document, 3> m_morbidityDocuments;
    std::array<reportdoc::Document, 3> m_visitsDocuments;

    // In the order of the forms' enumerations.
    std::array<MorbidityPanel*, 3> m_morbidityPanels{};
    std::array<VisitsPanel*, 3> m_visitsPanels{};
    QStandardItemModel* m_doctorModel;
};

} // namespace app
