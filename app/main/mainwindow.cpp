#include "app/main/mainwindow.h"

#include "app/formtext.h"
#include "app/formtitles.h"
#include "app/shared/screenfit.h"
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
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardItemModel>

#include <optional>
#include <variant>
#include <vector>

namespace app {

using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

namespace {

constexpr char NoDoctorMessage[] = "Izberete lekar";

// The connection set-up's messages through the window's message boxes.
class SetupMessages : public SetupNotifier {
public:
    SetupMessages(UserMessages& messages, std::filesystem::path configFile)
        : m_messages(messages), m_configFile(std::move(configFile)) {}
    void showMessage(const std::string& text) override { m_messages.information(QString::fromUtf8(text)); }
    void connectionFailed(const data::ConnectionParams& params, const std::string& clientMessage) override {
        const ConnectionProblem problem = explainConnectionFailure(params, clientMessage, m_configFile);
        m_messages.error(problem.text, problem.details);
    }
    void requestTermination() override {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    }

private:
    UserMessages& m_messages;
    std::filesystem::path m_configFile;
};

struct HeaderLabel {
    const char* name;
    int left;
    int top;
    std::string_view face;
    int height;
    bool bold;
    const char* text;
};

constexpr HeaderLabel HeaderLabels[] = {
    {"Label7", 8, 8, MacCSwiss, -16, true, "Tesaron in`enering"},
    {"Label8", 720, 8, MacCSwiss, -16, true, "Softver za izve{tai"},
    {"Label9", 904, 8, MsSansSerif, -16, false, "Verzija 3.2"},
    {"Label14", 912, 32, MsSansSerif, -13, false, "02-04-2020"},
    {"Label21", 128, 40, MacCSwiss, -16, true,
     "Ovaa verzija od programata se koristi dokolku imate Sorvana Ro-Vel 10.8 ili ponova"},
    {"Label13", 104, 64, MacCSwiss, -15, true,
     "Vo zavisnost od konfiguracijata na kompjuterot, kreiraweto na izve{tajot mo`e da trae i do 5 minuti"},
};

constexpr int HeaderMargin = 4;
// The least space between two texts of one header row.
constexpr int HeaderGap = 8;

std::size_t index(MorbidityForm form) {
    return static_cast<std::size_t>(form);
}
std::size_t index(VisitsForm form) {
    return static_cast<std::size_t>(form);
}

// Keys of the remembered choices.
QString key(const QWidget* panel, const char* what) {
    return QStringLiteral("panels/") + panel->objectName() + QLatin1Char('/') + QString::fromLatin1(what);
}

} // namespace

MainWindow::MainWindow(const std::filesystem::path& configFile, MainWindowServices services, QWidget* parent)
    : QWidget(parent), m_messages(services.messages), m_preview(services.preview),
      m_today(services.today ? std::move(services.today) : localToday),
      m_onAllSixDialog(std::move(services.onAllSixDialog)),
      m_chooseSavedReport(std::move(services.chooseSavedReport)),
      m_onDataCheckDialog(std::move(services.onDataCheckDialog)), m_registerFile(std::move(services.registerFile)),
      m_settings(services.settingsFile.isEmpty()
                     ? std::make_unique<QSettings>()
                     : std::make_unique<QSettings>(services.settingsFile, QSettings::IniFormat)),
      m_configFile(configFile),
      m_session(new ServerSession(this)), m_morbidityDocuments{reportdoc::frxDeca(), reportdoc::frxMladina(),
                                                               reportdoc::frxDeca1()},
      m_visitsDocuments{reportdoc::frxPosetaOrdinacija(), reportdoc::frxPosetaMladina(), reportdoc::frxPosetaDeca()},
      m_doctorModel(new QStandardItemModel(this)) {
    if (!m_messages) {
        m_ownMessages = std::make_unique<MessageBoxes>(this);
        m_messages = m_ownMessages.get();
    }
    if (!m_preview) {
        m_ownPreview = std::make_unique<ModalPreview>(
            [this](PreviewWindow& preview) { registerui::furnishPreview(preview, registerServices()); });
        m_preview = m_ownPreview.get();
    }
    for (RunController*& run : m_runs)
        run = new RunController(this);

    setObjectName(QStringLiteral("frmOstel"));
    setWindowTitle(tr("Statistical Reports"));
    setFont(formFont(MsSansSerif, -11));
    // The panels' 558 pixels, a row below them for the actions and one for the connection's state.
    fitOnScreen(*this, QSize(982, 604));
    buildHeader();
    buildPanels();
    buildStatusStrip();
    wireRemembering();

    connect(m_session, &ServerSession::answered, this, &MainWindow::sessionChecked);
    SetupMessages notifier(*m_messages, m_configFile);
    setConnected(setUpConnection(m_session->connection(), m_configFile, notifier));
    m_session->opened();
}

// A run still going is let go of by its controller.
MainWindow::~MainWindow() = default;

// The header's texts are stored in the MAC C letters, also the version in the window's own face:
// "Verzija" reads as Cyrillic like the rest. The Cyrillic letters are wider than the Latin ones
// the texts are stored as, so a text starts at least a gap after the one before it on its row,
// and a row that would run past the window's right edge moves left from its end, text by text,
// as far as it must.
void MainWindow::buildHeader() {
    std::vector<QLabel*> row;
    for (const HeaderLabel& h : HeaderLabels) {
        auto* label = new QLabel(formText(h.text, MacCSwiss), this);
        label->setObjectName(QString::fromLatin1(h.name));
        label->setFont(formFont(h.face, h.height, h.bold));
        label->resize(label->sizeHint());
        if (!row.empty() && row.back()->y() != h.top)
            row.clear();
        const int after = row.empty() ? h.left : row.back()->x() + row.back()->width() + HeaderGap;
        label->move(std::max(h.left, after), h.top);
        row.push_back(label);

        int limit = width() - HeaderMargin;
        for (auto it = row.rbegin(); it != row.rend(); ++it) {
            QLabel* placed = *it;
            const int overflow = placed->x() + placed->width() - limit;
            if (overflow <= 0)
                break;
            placed->move(std::max(HeaderMargin, placed->x() - overflow), h.top);
            limit = placed->x() - HeaderGap;
        }
    }
}

void MainWindow::buildPanels() {
    struct MorbiditySlot {
        MorbidityForm form;
        const char* name;
        QRect at;
        const char* caption;
    };
    const MorbiditySlot morbidity[] = {
        {MorbidityForm::Deca,
         "GroupBox1",
         {8, 96, 505, 137},
         "Sostojbi spored spored vozrasta i polot vo dejnost 3 op{ta medicina"},
        {MorbidityForm::Mladina,
         "GroupBox2",
         {8, 248, 505, 137},
         "Sostojbi spored spored vozrasta i polot na u~ili{ni deca i mladina"},
        {MorbidityForm::PolDeca, "GroupBox3", {8, 400, 505, 137}, "Sostojbi spored spored vozrasta i polot na decata "},
    };
    struct VisitsSlot {
        VisitsForm form;
        const char* name;
        QRect at;
        const char* caption;
        const char* suffix;
        const char* button;
    };
    // In the tab order of the panels: GroupBox4, GroupBox5, then GroupBox6 above GroupBox5.
    const VisitsSlot visits[] = {
        {VisitsForm::PosetaMladina,
         "GroupBox4",
         {528, 96, 449, 137},
         "Izve{taj za poseta na ordinacija za u~ili{ni deca i mladina",
         "",
         "btnPosetaDecaMladina"},
        {VisitsForm::PosetaOrdinacija,
         "GroupBox5",
         {528, 400, 449, 137},
         "Izve{taj za poseta na ordinacija za op{ta medicina",
         "2",
         "dtnPosetaOrdinacija"},
        {VisitsForm::PosetaDeca,
         "GroupBox6",
         {528, 248, 449, 137},
         "Izve{taj za poseta za deca ",
         "1",
         "btnPosetaMladina"},
    };

    QList<QWidget*> tabChain;
    for (const MorbiditySlot& s : morbidity) {
        auto* box = new MorbidityPanel(static_cast<int>(index(s.form)), s.caption, m_today, this);
        box->setObjectName(QString::fromLatin1(s.name));
        box->setGeometry(s.at);
        box->doctorBox()->setModel(m_doctorModel);
        m_morbidityPanels[index(s.form)] = box;
        tabChain += box->tabOrder();
    }
    for (const VisitsSlot& s : visits) {
        auto* box = new VisitsPanel(s.suffix, s.button, s.caption, m_today, this);
        box->setObjectName(QString::fromLatin1(s.name));
        box->setGeometry(s.at);
        m_visitsPanels[index(s.form)] = box;
        tabChain += box->tabOrder();
    }
    for (qsizetype i = 1; i < tabChain.size(); ++i)
        QWidget::setTabOrder(tabChain[i - 1], tabChain[i]);

    connect(panel(MorbidityForm::Deca).button(), &QPushButton::clicked, this, &MainWindow::btnIzvestajClick);
    connect(panel(MorbidityForm::Mladina).button(), &QPushButton::clicked, this, &MainWindow::btnIzvestaj1Click);
    connect(panel(MorbidityForm::PolDeca).button(), &QPushButton::clicked, this, &MainWindow::btnIzvestaj2Click);
    connect(panel(VisitsForm::PosetaOrdinacija).button(), &QPushButton::clicked, this,
            &MainWindow::dtnPosetaOrdinacijaClick);
    connect(panel(VisitsForm::PosetaMladina).button(), &QPushButton::clicked, this,
            &MainWindow::btnPosetaDecaMladinaClick);
    connect(panel(VisitsForm::PosetaDeca).button(), &QPushButton::clicked, this, &MainWindow::btnPosetaMladinaClick);

    for (MorbidityForm form : reports::morbidity::AllMorbidityForms)
        connect(panel(form).runIndicator(), &RunIndicator::cancelRequested, this,
                [this, form] { cancelRun(index(form)); });
    for (VisitsForm form : reports::visits::AllVisitsForms)
        connect(panel(form).runIndicator(), &RunIndicator::cancelRequested, this,
                [this, form] { cancelRun(3 + index(form)); });
}

// Below the panels, in rows of their own a size larger than the panels' small print: the actions
// on the left and the all-six run's progress on the right; under them, on the right, the
// connection's state, which thus nothing covers, whatever the length of the server's address.
// A layout gives each button the width its text needs, in either language.
void MainWindow::buildStatusStrip() {
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("statusStrip"));
    strip->setFont(formFont(MsSansSerif, -12));
    strip->setGeometry(8, 542, 969, 26);
    auto* connection = new QWidget(this);
    connection->setObjectName(QStringLiteral("connectionStrip"));
    connection->setFont(strip->font());
    connection->setGeometry(8, 572, 969, 26);
    auto* row = new QHBoxLayout(strip);
    auto* connectionRow = new QHBoxLayout(connection);
    for (QHBoxLayout* layout : {row, connectionRow}) {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
    }
    connectionRow->addStretch(1);
    auto button = [](QWidget* in, QHBoxLayout* at, const QString& text, const char* name, const QString& tip = {}) {
        auto* b = new QPushButton(text, in);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setMinimumHeight(26);
        at->addWidget(b);
        return b;
    };
    m_allSixButton = button(strip, row, tr("All six forms of a period..."), "btnSiteSest");
    connect(m_allSixButton, &QPushButton::clicked, this, &MainWindow::allSixForms);
    m_dataCheckButton = button(strip, row, tr("Data check..."), "btnProverka");
    connect(m_dataCheckButton, &QPushButton::clicked, this, &MainWindow::dataCheck);
    QPushButton* registerButton = button(strip, row, tr("Forms made..."), "btnIzgotveni",
                                         tr("The forms recorded as handed in: open them, see what changed since"));
    connect(registerButton, &QPushButton::clicked, this, &MainWindow::openRegister);
    QPushButton* openButton = button(strip, row, tr("Open..."), "btnOtvori",
                                     tr("Open a saved report (.%1); no connection is needed").arg(savedReportExtension()));
    openButton->setShortcut(QKeySequence::Open);
    connect(openButton, &QPushButton::clicked, this, &MainWindow::openSavedReport);
    row->addStretch(1);

    // Shown only while the six forms are read; the connection's state under it shows only when
    // there is no connection.
    m_allSixIndicator = new RunIndicator(strip);
    m_allSixIndicator->setObjectName(QStringLiteral("runSiteSest"));
    m_allSixIndicator->setFixedWidth(200);
    row->addWidget(m_allSixIndicator);
    connect(m_allSixIndicator, &RunIndicator::cancelRequested, this, [this] { cancelRun(AllSixRun); });

    m_connectionState = new QLabel(connection);
    m_connectionState->setObjectName(QStringLiteral("connectionState"));
    m_connectionState->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette warning = m_connectionState->palette();
    warning.setColor(QPalette::WindowText, QColor(160, 0, 0));
    m_connectionState->setPalette(warning);
    QFont bold = m_connectionState->font();
    bold.setBold(true);
    m_connectionState->setFont(bold);
    connectionRow->addWidget(m_connectionState);

    m_reconnectButton = button(connection, connectionRow, tr("Connect again"), "btnReconnect");
    connect(m_reconnectButton, &QPushButton::clicked, this, &MainWindow::connectAgain);

    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        connect(m_runs[i], &RunController::finished, this, [this, i](const RunResult& result) { runEnded(i, result); });
        connect(m_runs[i], &RunController::failed, this, [this, i](const RunFailure& failure) {
            runEnded(i, {});
            if (failure.connecting)
                showConnectionFailure(failure.params, failure.message);
            else
                m_messages->error(QString::fromUtf8(failure.message), QString::fromUtf8(failure.details));
        });
        connect(m_runs[i], &RunController::cancelled, this, [this, i] { runEnded(i, {}); });
    }
}

void MainWindow::wireRemembering() {
    QSettings& settings = *m_settings;
    for (MorbidityPanel* p : m_morbidityPanels) {
        connect(p->allDoctorsBox(), &QCheckBox::toggled, this,
                [p, &settings](bool all) { settings.setValue(key(p, "allDoctors"), all); });
        connect(p->doctorBox(), &QComboBox::activated, this, [this, p, &settings](int chosen) {
            if (chosen >= 0 && static_cast<std::size_t>(chosen) < m_doctors.size())
                settings.setValue(key(p, "doctor"),
                                  QString::fromStdString(m_doctors[static_cast<std::size_t>(chosen)].lekar_s));
        });
        for (QRadioButton* button : {p->gradButton(), p->seloButton(), p->gradSeloButton()})
            connect(button, &QRadioButton::toggled, this, [p, &settings](bool on) {
                if (on)
                    settings.setValue(key(p, "settlement"), settlementKey(p->settlement()));
            });
        wirePeriod(this, settings, key(p, ""), p->presetBox(), p->periodFrom(), p->periodTo());
    }
    for (VisitsPanel* p : m_visitsPanels)
        wirePeriod(this, settings, key(p, ""), p->presetBox(), p->periodFrom(), p->periodTo());
}

// Puts back what the user chose in an earlier session. The doctors can only be chosen once
// their list has been read.
void MainWindow::restoreChoices(bool doctorsOnly) {
    const QSettings& settings = *m_settings;
    for (MorbidityPanel* p : m_morbidityPanels) {
        const std::string code = settings.value(key(p, "doctor")).toString().toStdString();
        for (std::size_t i = 0; i < m_doctors.size(); ++i)
            if (!code.empty() && m_doctors[i].lekar_s == code)
                p->doctorBox()->setCurrentIndex(static_cast<int>(i));
        if (doctorsOnly)
            continue;
        p->allDoctorsBox()->setChecked(settings.value(key(p, "allDoctors"), false).toBool());
        p->setSettlement(settlementFromKey(settings.value(key(p, "settlement")).toString()));
        restorePeriod(settings, key(p, ""), p->presetBox());
    }
    if (doctorsOnly)
        return;
    for (VisitsPanel* p : m_visitsPanels)
        restorePeriod(settings, key(p, ""), p->presetBox());
}

MorbidityPanel& MainWindow::panel(MorbidityForm form) const {
    return *m_morbidityPanels[index(form)];
}
VisitsPanel& MainWindow::panel(VisitsForm form) const {
    return *m_visitsPanels[index(form)];
}

const reportdoc::Document& MainWindow::document(MorbidityForm form) const {
    return m_morbidityDocuments[index(form)];
}
const reportdoc::Document& MainWindow::document(VisitsForm form) const {
    return m_visitsDocuments[index(form)];
}

bool MainWindow::isRunning() const {
    return m_session->isChecking() ||
           std::any_of(m_awaitingSession.begin(), m_awaitingSession.end(), [](bool awaiting) { return awaiting; }) ||
           std::any_of(m_runs.begin(), m_runs.end(), [](const RunController* run) { return run->isRunning(); });
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        formShow();
}

// A run still counting is cancelled and let go of at once: its thread ends when the server has
// ended the statement, and closes the run's session itself. The window does not wait for it.
void MainWindow::closeEvent(QCloseEvent* event) {
    for (RunController* run : m_runs)
        run->abandon();
    m_awaitingSession.fill(false);
    m_session->close();
    event->accept();
}

void MainWindow::formShow() {
    // The creation step has already explained a failure to connect; a second one here stays
    // quiet and the window shows that it is not connected. Shown again while a command checks
    // the session, the window leaves the session to the check.
    if (!m_session->isChecking()) {
        data::Connection& connection = m_session->connection();
        if (!connection.isOpen()) {
            try {
                connection.open(connection.params());
            } catch (const data::DbError&) {
            }
        }
        if (connection.isOpen())
            loadLookups();
        setConnected(connection.isOpen());
    }

    // Every panel starts with the last three months up to today, or with the preset the user
    // chose in an earlier session.
    for (MorbidityPanel* p : m_morbidityPanels)
        p->presetBox()->apply(PeriodPreset::LastThreeMonths);
    for (VisitsPanel* p : m_visitsPanels)
        p->presetBox()->apply(PeriodPreset::LastThreeMonths);
    restoreChoices(false);
}

void MainWindow::btnIzvestajClick() {
    runMorbidityCommand(MorbidityForm::Deca);
}
void MainWindow::btnIzvestaj1Click() {
    runMorbidityCommand(MorbidityForm::Mladina);
}
void MainWindow::btnIzvestaj2Click() {
    runMorbidityCommand(MorbidityForm::PolDeca);
}
void MainWindow::dtnPosetaOrdinacijaClick() {
    runVisitsCommand(VisitsForm::PosetaOrdinacija);
}
void MainWindow::btnPosetaDecaMladinaClick() {
    runVisitsCommand(VisitsForm::PosetaMladina);
}
void MainWindow::btnPosetaMladinaClick() {
    runVisitsCommand(VisitsForm::PosetaDeca);
}

// A date the user left empty, unfinished or impossible stops the command: the entry is marked
// and takes the focus, and the message names the entry and its text.
bool MainWindow::checkDates(std::initializer_list<DatePicker*> pickers) {
    for (DatePicker* picker : pickers) {
        picker->settle();
        if (picker->hasDate())
            continue;
        m_messages->information(picker->refusal());
        picker->setFocus();
        return false;
    }
    return true;
}

// A period that runs backwards is refused before anything is counted, its dates staying as the
// user typed them; one that ends after today is counted only when the user says so.
bool MainWindow::acceptPeriod(const data::Period& period) {
    if (period.from > period.to) {
        m_messages->information(audit::AccountText::reversedPeriod(app::dayText(period.from), app::dayText(period.to)));
        return false;
    }
    const std::chrono::year_month_day today = m_today();
    if (period.to > today)
        return m_messages->question(
            audit::AccountText::periodEndsAfterToday(app::dayText(period.to), app::dayText(today)) + u' ' +
            tr("Make the form now?"));
    return true;
}

void MainWindow::runMorbidityCommand(MorbidityForm form) {
    MorbidityPanel& inputs = panel(form);
    if (m_runs[index(form)]->isRunning() || m_awaitingSession[index(form)])
        return;
    if (!checkDates({inputs.periodFrom(), inputs.periodTo()}) || !acceptPeriod(inputs.period()))
        return;
    runWhenConnected(index(form), [this, form] { return startMorbidityRun(form); });
}

// The doctor is taken from the panel once the session has been checked, from the lists as
// they were read anew.
bool MainWindow::startMorbidityRun(MorbidityForm form) {
    MorbidityPanel& inputs = panel(form);
    reports::morbidity::MorbidityRequest request;
    if (!inputs.allDoctors()) {
        const int chosen = inputs.doctorBox()->currentIndex();
        if (chosen < 0 || static_cast<std::size_t>(chosen) >= m_doctors.size() ||
            m_doctors[static_cast<std::size_t>(chosen)].ime.empty()) {
            m_messages->information(formText(NoDoctorMessage, MacCSwiss));
            return false;
        }
        request.doctor = m_doctors[static_cast<std::size_t>(chosen)];
    }
    request.settlement = inputs.settlement();
    request.period = inputs.period();
    m_runRequests[index(form)] = request;
    startRun(index(form), inputs.button(), inputs.runIndicator(), morbidityJob(form, request),
             morbidityJob(form, request, Accounting::On));
    return true;
}

void MainWindow::runVisitsCommand(VisitsForm form) {
    VisitsPanel& inputs = panel(form);
    if (m_runs[3 + index(form)]->isRunning() || m_awaitingSession[3 + index(form)])
        return;
    if (!checkDates({inputs.periodFrom(), inputs.periodTo()}) || !acceptPeriod(inputs.period()))
        return;
    runWhenConnected(3 + index(form), [this, form] {
        startVisitsRun(form);
        return true;
    });
}

void MainWindow::startVisitsRun(VisitsForm form) {
    VisitsPanel& inputs = panel(form);
    reports::morbidity::MorbidityRequest request;
    request.period = inputs.period();
    m_runRequests[3 + index(form)] = request;
    startRun(3 + index(form), inputs.button(), inputs.runIndicator(), visitsJob(form, request.period, m_today()),
             visitsJob(form, request.period, m_today(), Accounting::On));
}

} // namespace app
