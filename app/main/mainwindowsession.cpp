// The main window's session with the practice's database: the doctors and the institution read
// with it, the window's state when it is or is not connected, and connecting again.
#include "app/main/mainwindow.h"

#include "app/formtext.h"
#include "app/main/messageboxes.h"
#include "app/main/morbiditypanel.h"
#include "app/main/rememberedchoices.h"
#include "app/shared/connectionproblem.h"
#include "app/shared/serversettings.h"
#include "data/dberror.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

namespace app {

// Reads the doctors and the institution; a database error is shown and leaves the lists as
// they were.
bool MainWindow::loadLookups() {
    return takeLookups(m_session->readLookups());
}

bool MainWindow::takeLookups(const Lookups& lookups) {
    if (!lookups.error.isEmpty()) {
        m_messages->error(lookups.error, lookups.details);
        return false;
    }
    m_doctors = lookups.doctors;
    m_everyDoctor = lookups.everyDoctor;
    m_institution = lookups.institution;
    fillDoctorLists();
    return true;
}

void MainWindow::fillDoctorLists() {
    std::array<std::string, 3> chosen;
    for (std::size_t i = 0; i < m_morbidityPanels.size(); ++i) {
        const QVariant code = m_morbidityPanels[i]->doctorBox()->currentData(Qt::UserRole);
        chosen[i] = code.toString().toStdString();
    }
    m_doctorModel->clear();
    for (const data::Doctor& doctor : m_doctors) {
        auto* item = new QStandardItem(databaseText(doctor.ime, MacCSwiss));
        item->setData(QString::fromStdString(doctor.lekar_s), Qt::UserRole);
        m_doctorModel->appendRow(item);
    }
    // A reloaded list keeps each panel's doctor where it is still there.
    for (std::size_t i = 0; i < m_morbidityPanels.size(); ++i) {
        QComboBox* box = m_morbidityPanels[i]->doctorBox();
        box->setCurrentIndex(chosen[i].empty() ? -1 : box->findData(QString::fromStdString(chosen[i])));
    }
}

void MainWindow::setConnected(bool connected) {
    if (connected) {
        m_connectionState->clear();
        m_connectionState->hide();
        m_reconnectButton->hide();
        return;
    }
    const data::ConnectionParams& p = m_session->params();
    const QString host = p.host.empty() ? tr("this computer") : QString::fromStdString(p.host);
    m_connectionState->setText(
        tr("Not connected to the database (%1, port %2)").arg(host, QString::fromStdString(p.port)));
    m_connectionState->show();
    m_reconnectButton->show();
}

void MainWindow::showConnectionFailure(const data::ConnectionParams& params, const std::string& clientMessage) {
    const ConnectionProblem problem = explainConnectionFailure(params, clientMessage, m_configFile);
    m_messages->error(problem.text, problem.details);
}

// The configuration file is read anew at once; the session is opened off the window's thread,
// and the window says what became of it when the server answers.
void MainWindow::connectAgain() {
    m_session->reopen(readServerSettings(m_configFile));
}

// A command that finds the window's connection lost (server restarted, network gone and back)
// or never opened tries once, quietly, to connect again with the same parameters and reads the
// doctors and the institution anew; only when that fails does the user read why.
void MainWindow::sessionChecked(const ServerSession::Answer& answer) {
    if (!answer.connected) {
        setConnected(false);
        showConnectionFailure(m_session->params(), answer.failure);
        return;
    }
    if (!answer.lookups)
        return;
    setConnected(true);
    if (takeLookups(*answer.lookups))
        restoreChoices(true);
}

} // namespace app
