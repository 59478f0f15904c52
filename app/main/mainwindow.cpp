#include "app/main/mainwindow.h"

#include "app/main/connectionsetup.h"
#include "app/main/datepicker.h"
#include "app/main/dates.h"
#include "app/formtext.h"
#include "app/main/messageboxes.h"
#include "app/modalpreview.h"
#include "app/main/morbiditypanel.h"
#include "app/main/visitspanel.h"
#include "data/dberror.h"
#include "reportdoc/templates/templates.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>

#include <optional>

namespace app {

using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

namespace {

constexpr char NoDoctorMessage[] = "Izberete lekar";

// The connection set-up's messages through the window's message boxes.
class SetupMessages : public SetupNotifier {
public:
    explicit SetupMessages(UserMessages& messages) : m_messages(messages) {}
    void showMessage(const std::string& text) override { m_messages.information(QString::fromUtf8(text)); }
    void requestTermination() override {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    }

private:
    UserMessages& m_messages;
};

// A command's button is disabled while its run counts and writes its cells, and enabled again
// on every way out, errors included.
class DisabledWhileCounting {
public:
    explicit DisabledWhileCounting(QPushButton* button) : m_button(button) { m_button->setEnabled(false); }
    ~DisabledWhileCounting() { m_button->setEnabled(true); }
    DisabledWhileCounting(const DisabledWhileCounting&) = delete;
    DisabledWhileCounting& operator=(const DisabledWhileCounting&) = delete;

private:
    QPushButton* m_button;
};

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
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

void placeAtCentre(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

// Runs one report and keeps the error of a failed run as the user will read it.
template <typename Run> std::optional<QString> failureOf(Run&& run) {
    try {
        run();
        return std::nullopt;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

std::size_t index(MorbidityForm form) {
    return static_cast<std::size_t>(form);
}
std::size_t index(VisitsForm form) {
    return static_cast<std::size_t>(form);
}

} // namespace

MainWindow::MainWindow(const std::filesystem::path& configFile, MainWindowServices services, QWidget* parent)
    : QWidget(parent), m_messages(services.messages), m_preview(services.preview),
      m_today(services.today ? std::move(services.today) : localToday),
      m_tallies(std::make_unique<demographics::TallyArrays>()), m_morbidityDocuments{reportdoc::frxDeca(),
                                                                                     reportdoc::frxMladina(),
                                                                                     reportdoc::frxDeca1()},
      m_visitsDocuments{reportdoc::frxPosetaOrdinacija(), reportdoc::frxPosetaMladina(), reportdoc::frxPosetaDeca()},
      m_doctorModel(new QStandardItemModel(this)) {
    if (!m_messages) {
        m_ownMessages = std::make_unique<MessageBoxes>(this);
        m_messages = m_ownMessages.get();
    }
    if (!m_preview) {
        m_ownPreview = std::make_unique<ModalPreview>();
        m_preview = m_ownPreview.get();
    }

    setObjectName(QStringLiteral("frmOstel"));
    setWindowTitle(QStringLiteral("Statisticki Izvestai"));
    setFont(formFont(MsSansSerif, -11));
    resize(982, 558);
    placeAtCentre(*this);
    buildHeader();
    buildPanels();

    SetupMessages notifier(*m_messages);
    setUpConnection(m_connection, configFile, notifier);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildHeader() {
    for (const HeaderLabel& h : HeaderLabels) {
        auto* label = new QLabel(formText(h.text, h.face), this);
        label->setObjectName(QString::fromLatin1(h.name));
        label->setFont(formFont(h.face, h.height, h.bold));
        label->move(h.left, h.top);
        label->resize(label->sizeHint());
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
        auto* box = new MorbidityPanel(static_cast<int>(index(s.form)), s.caption, this);
        box->setObjectName(QString::fromLatin1(s.name));
        box->setGeometry(s.at);
        box->doctorBox()->setModel(m_doctorModel);
        m_morbidityPanels[index(s.form)] = box;
        tabChain += box->tabOrder();
    }
    for (const VisitsSlot& s : visits) {
        auto* box = new VisitsPanel(s.suffix, s.button, s.caption, this);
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

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        formShow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    m_connection.close();
    event->accept();
}

void MainWindow::formShow() {
    const std::optional<QString> failure = failureOf([&] {
        if (!m_connection.isOpen())
            m_connection.open(m_connection.params());
        m_doctors = data::loadDoctors(m_connection, m_catalogue.qLekar);
        m_institution = data::loadInstitution(m_connection, m_catalogue.qPZU);
    });
    if (failure) {
        m_messages->error(*failure);
        return;
    }
    fillDoctorLists();

    const auto today = m_today();
    const auto from = threeMonthsBack(today);
    for (MorbidityPanel* p : m_morbidityPanels)
        p->periodFrom()->setDay(from);
    for (MorbidityPanel* p : m_morbidityPanels)
        p->periodTo()->setDay(today);
    for (VisitsPanel* p : m_visitsPanels)
        p->periodFrom()->setDay(from);
    for (VisitsPanel* p : m_visitsPanels)
        p->periodTo()->setDay(today);
}

void MainWindow::fillDoctorLists() {
    m_doctorModel->clear();
    for (const data::Doctor& doctor : m_doctors) {
        auto* item = new QStandardItem(formText(doctor.ime, MacCSwiss));
        item->setData(QString::fromLatin1(doctor.lekar_s), Qt::UserRole);
        m_doctorModel->appendRow(item);
    }
    for (MorbidityPanel* p : m_morbidityPanels)
        p->doctorBox()->setCurrentIndex(-1);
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

void MainWindow::runMorbidityCommand(MorbidityForm form) {
    MorbidityPanel& inputs = panel(form);
    reports::morbidity::MorbidityRequest request;
    if (!inputs.allDoctors()) {
        const int chosen = inputs.doctorBox()->currentIndex();
        if (chosen < 0 || static_cast<std::size_t>(chosen) >= m_doctors.size() ||
            m_doctors[static_cast<std::size_t>(chosen)].ime.empty()) {
            m_messages->information(QString::fromLatin1(NoDoctorMessage));
            return;
        }
        request.doctor = m_doctors[static_cast<std::size_t>(chosen)];
    }
    request.settlement = inputs.settlement();
    request.period = inputs.period();

    reportdoc::Document& document = m_morbidityDocuments[index(form)];
    std::optional<QString> failure;
    {
        DisabledWhileCounting disabled(inputs.button());
        WaitCursor wait;
        failure = failureOf([&] {
            const reports::CellTexts cells = reports::morbidity::runMorbidity(
                form, m_connection, m_catalogue, m_institution, *m_tallies, request, formDate);
            for (const reports::CellText& cell : cells)
                document.setText(cell.name, cell.text);
        });
    }
    if (failure) {
        m_messages->error(*failure);
        return;
    }
    showReport(document);
}

void MainWindow::runVisitsCommand(VisitsForm form) {
    const data::Period period = panel(form).period();
    reportdoc::Document& document = m_visitsDocuments[index(form)];
    std::optional<QString> failure;
    {
        WaitCursor wait;
        failure = failureOf([&] {
            const reports::CellTexts cells = reports::visits::runVisits(form, m_connection, m_catalogue, m_institution,
                                                                        m_counters, period, m_today(), formDate);
            for (const reports::CellText& cell : cells)
                document.setText(cell.name, cell.text);
        });
    }
    if (failure) {
        m_messages->error(*failure);
        return;
    }
    showReport(document);
}

void MainWindow::showReport(const reportdoc::Document& document) {
    m_preview->show(this, QString::fromLatin1(document.name()), document.prepare());
}

} // namespace app
