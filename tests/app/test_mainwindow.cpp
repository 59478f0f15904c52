/*
 * Opens the main window on a small PostgreSQL database made for the suite and checks what a user
 * would meet: layout, tab order, defaults, reports, refusals, errors and remembered choices. The
 * window gets its message and preview services from outside, so the tests pass in recorders whose
 * lists replace the modal dialogs. A typical test opens a window on a configuration file, sets
 * inputs by object name, clicks a button through run(), which waits for the run to end, and then
 * reads the recorded messages and previews. The recorders append, so a test with several commands
 * clears them before each one. The database and configuration files are shared by the suite, while
 * recorders and remembered settings belong to a single test.
 */
#include "app/audit/accounttext.h"
#include "app/formtitles.h"
#include "app/shared/dates.h"
#include "app/main/allsixdialog.h"
#include "app/main/datepicker.h"
#include "app/shared/dates.h"
#include "app/main/mainwindow.h"
#include "app/main/morbiditypanel.h"
#include "app/main/presetbox.h"
#include "app/runs/runcontroller.h"
#include "app/shared/usermessages.h"
#include "app/main/visitspanel.h"
#include "app/preview/reportpreview.h"
#include "reportdoc/macctext.h"
#include "reportdoc/preparedfile.h"
#include "tests/support/tempfolder.h"
#include "reports/forms/filledform.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

// One call to the message service as it arrived. The details stay empty for information and
// questions, because those calls carry no such text.
struct Message {
    enum Kind { Information, Error, Question } kind;
    QString text;
    QString details;
};

// Takes the place of message boxes, which would block a test until somebody closed them. Calls are
// kept in the order they came, so a test can check how many there were as well as what they said.
class RecordedMessages : public app::UserMessages {
public:
    void information(const QString& text) override { shown.push_back({Message::Information, text, {}}); }
    void error(const QString& text, const QString& details) override {
        shown.push_back({Message::Error, text, details});
    }
    // The question is recorded before it is answered, so a test can tell a run that asked and got
    // "yes" from one that did not ask.
    bool question(const QString& text) override {
        shown.push_back({Message::Question, text, {}});
        return answer;
    }
    std::vector<Message> shown;
    bool answer = true; // to every question
};

// Takes the prepared report in place of the modal preview window.
class RecordedPreview : public app::ReportPreview {
public:
    // Of the first document, and the pages of all of them.
    struct Shown {
        // The name the report document gives itself, such as "frxDeca"; the title below it is the
        // wording a user reads. The tests compare them separately.
        QString document; // the report document's name
        QString title;
        QString fileName;
        std::vector<reportdoc::Page> pages;
        std::map<QString, bool> buttonsEnabled;
        std::vector<QString> fileNames; // of every document
        std::optional<app::explain::AccountView> account = {}; // of the first, as it would be saved
        bool sidePanel = false;                                 // the first has one
    };
    // An empty list of items is a fatal failure and leaves this function at once, so nothing is
    // recorded and front() is not reached on an empty vector.
    void show(QWidget* parent, std::vector<app::PreviewItem> items) override {
        ASSERT_FALSE(items.empty());
        const app::PreviewItem& item = items.front();
        // Only the first three fields come from the item here. Pages, button states and file names
        // start empty and are filled below; the account and the side panel flag keep their
        // defaults unless the item offers them.
        Shown s{QString::fromLatin1(item.document.name()), item.title, item.baseFileName, {}, {}, {}};
        // The account is produced by a function the item may lack. Without this test of the
        // function, an item that has no account could not be recorded.
        if (item.account)
            s.account = item.account();
        // Records just that a side panel is on offer. The panel itself is not built, so no widget
        // has to be owned or deleted here.
        s.sidePanel = static_cast<bool>(item.makeSidePanel);
        // The pages of all documents go into one flat list in item order, while the file names
        // stay one per document. For a run of six forms the page list is therefore longer than the
        // name list.
        for (const app::PreviewItem& each : items) {
            for (reportdoc::Page& page : each.document.prepare())
                s.pages.push_back(std::move(page));
            s.fileNames.push_back(each.baseFileName);
        }
        // The buttons are sampled while the preview is being shown, not after the run. A test can
        // thus see whether the command's button was already usable at the moment the report
        // appeared.
        for (const QPushButton* button : parent->findChildren<QPushButton*>())
            s.buttonsEnabled[button->objectName()] = button->isEnabled();
        shown.push_back(std::move(s));
    }
    std::vector<Shown> shown;
};

// Every cell of the prepared pages by its name in lower case.
std::map<std::string, std::string> cellTexts(const std::vector<reportdoc::Page>& pages) {
    // A name that occurs more than once keeps the text of its last cell in page order. Comparing
    // several pages that reuse names therefore takes one map per page, as the test of the six
    // forms does.
    std::map<std::string, std::string> texts;
    for (const reportdoc::Page& page : pages)
        for (const reportdoc::Cell& cell : page.cells) {
            std::string name = cell.name;
            // tolower is defined for unsigned char values and EOF. Without the cast, a byte above
            // 127 would turn negative where char is signed, which is undefined behaviour.
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            texts[name] = cell.text;
        }
    return texts;
}

// The tests run in the "C" locale, where the forms write dates as day.month.year digits.
std::string shortDate(int y, int m, int d) {
    // The pattern is spelled out, so the result has leading zeros: shortDate(2024, 3, 15) gives
    // "15.03.2024".
    return QDate(y, m, d).toString(QStringLiteral("dd.MM.yyyy")).toLatin1().toStdString();
}

// Searches the whole tree below the window for an object with exactly this name, upper and lower
// case included, and of type T. The result is null when either does not match; many callers use it
// directly, so a renamed control shows up as a crash rather than a failed check.
template <typename T> T* child(const QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}

// A small practice; the window's today is 15 June 2024, so the default period runs from
// 15 March 2024:
//   A, male, 30 years, urban, doctor 000101, holder of the insurance: one visit in April;
//   B, female, 11 years, rural, doctor 000103: one visit in May;
//   C, boy of one month, no settlement code, doctor 000101: one visit in June;
//   D has a letter among the sex digits; its only visit lies in March 2022.
class MainWindowTest : public testing::Test {
protected:
    // Runs once, before the first test of the suite. The order matters: the configuration file can
    // be written only when the database exists, because it needs the database's port.
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_appwindow");
        // Nikolov is the doctor marked inactive. That is why the window's lists are expected to
        // hold two entries, 000101 at index 0 and 000103 at index 1, although three doctors are
        // stored.
        demogen::addDoctors(db->owner(), {{"000101", "Petrovska", "Marija", true},
                                          {"000102", "Nikolov", "Goran", false},
                                          {"000103", "Ilievska", "Ana", true}});
        demogen::addInstitution(db->owner(), "PZU d-r Petrovska", "ul. 1", "Skopje");
        demogen::addPersons(db->owner(), {{"1506994450007", "1994-06-15", "1", "00", "400017", "000101"},
                                          {"1008012455001", "2012-08-10", "1", "01", "400025", "000103"},
                                          {"0105024450002", "2024-05-01", "1", "02", "", "000101"},
                                          {"1506994450X07", "1994-06-15", "1", "00", "400017", "000101"}});
        // The first three visits fall in the default period. The fourth, of 1 March 2022, is kept
        // out of it, so it disturbs only a test that asks for that month; it is also the
        // practice's first visit day, which the message about a period without visits has to name,
        // with 1 June 2024 as the last.
        demogen::addVisits(db->owner(), {{"1506994450007", "2024-04-01", "A01", "", "1", ""},
                                         {"1008012455001", "2024-05-01", "A01", "", "1", ""},
                                         {"0105024450002", "2024-06-01", "A01", "", "2", ""},
                                         {"1506994450X07", "2022-03-01", "A01", "", "1", ""}});
        db->finish();
        temp = std::make_unique<izv::test::TempFolder>("izvestai-app-window-test");
        folder = temp->path();
        config = folder / "izvestai.ini";
        std::ofstream(config) << "[server]\nIP=127.0.0.1\nport=" << db->port() << "\ndatabase=t_appwindow\n";
        // The tests that use this file count on the connection to port 1 being refused at once, so
        // a failure to connect comes without a long wait.
        unreachable = folder / "unreachable.ini";
        std::ofstream(unreachable) << "[server]\nIP=127.0.0.1\nport=1\n";
    }
    // Static members would otherwise live until the process ends; releasing them here gives back
    // the database and the folder as soon as the suite is done.
    static void TearDownTestSuite() {
        db.reset();
        temp.reset();
    }

    void SetUp() override {
        // The file is named after the running test, so choices remembered by one test cannot reach
        // another. Removing a file that is not there is no error for fs::remove.
        settings = folder / (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".ini");
        fs::remove(settings);
    }

    // Each test starts with nothing remembered; windows of one test share their settings.
    std::unique_ptr<app::MainWindow> open(const fs::path& ini, year_month_day today = 2024y / 6 / 15,
                                          std::function<void(app::AllSixDialog&)> onAllSixDialog = {}) {
        // The window holds pointers to this fixture's recorders, so it must be destroyed before
        // the fixture; the tests ensure this by keeping it in a local variable. The day is
        // captured by value, so "today" stays fixed for the window's whole life. Messages raised
        // during construction are already recorded when open() returns.
        auto window = std::make_unique<app::MainWindow>(
            ini, app::MainWindowServices{&messages, &preview, [today] { return today; },
                                         QString::fromStdString(settings.string()), std::move(onAllSixDialog), {}});
        // The window has to be shown, because isVisible() on a child is false while its window is
        // hidden, and the tests also move the focus and send keys.
        window->show();
        return window;
    }

    // Clicks a command's button and waits until its run has handed its result to the preview.
    static void run(app::MainWindow& window, const char* button) {
        // Looks up the button by name in the whole window; the click is delivered like a user's,
        // so a disabled button would not start anything.
        QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
        finishRuns(window);
    }
    static void finishRuns(app::MainWindow& window) {
        // qWaitFor handles events while it waits, which lets a run report its end to the window.
        // If a command was refused and nothing is running, the condition holds at once. The limit
        // is 120 seconds; when it is reached, the ASSERT leaves this helper only and the calling
        // test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isRunning(); }, 120'000));
        // One more round of events, for whatever the end of the run left in the queue.
        QCoreApplication::processEvents();
    }

    // Gives the day alone. The pickers also carry a time of day, which the tests read through
    // value().
    static QDate pickerDate(const app::MainWindow& window, const char* name) {
        return child<app::DatePicker>(window, name)->date();
    }

    // Static, so a single database and folder serve every test of the suite; the members further
    // down are new for each test, because GoogleTest makes a fresh fixture object for it.
    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline std::unique_ptr<izv::test::TempFolder> temp;
    static inline fs::path folder;
    static inline fs::path config;
    static inline fs::path unreachable;
    RecordedMessages messages;
    RecordedPreview preview;
    fs::path settings;
};

// Names of the first and last day of the six panels. Both arrays list the panels in the same
// order, morbidity panels first. The first panel's names begin with a capital letter, and the
// lookup by name tells the difference.
const char* const StartPickers[] = {"Datefrom", "datefrom1", "datefrom2", "datumod", "datumod1", "datumod2"};
const char* const EndPickers[] = {"Dateto", "dateto1", "dateto2", "datumdo", "datumdo1", "datumdo2"};

// Compares geometry with fixed pixel positions. Controls are looked up by name together with their
// panel, because a position means something only relative to its parent.
TEST_F(MainWindowTest, PanelsAndControlsStandAtTheirPlacesWithTheirCaptions) {
    const auto window = open(config);
    EXPECT_EQ(window->objectName(), QStringLiteral("frmOstel"));
    // The caption's Latin letters stand for Cyrillic; the program's own texts are English here.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Statistical Reports"));
    // The panels' 558 pixels, a row for the actions below them and one for the connection's state.
    EXPECT_EQ(window->size(), QSize(982, 604));

    struct Group {
        const char* name;
        QRect at;
        const char* caption; // as stored
        const char* button;
    };
    const Group groups[] = {
        {"GroupBox1",
         {8, 96, 505, 137},
         "Sostojbi spored spored vozrasta i polot vo dejnost 3 op{ta medicina",
         "btnIzvestaj"},
        {"GroupBox2",
         {8, 248, 505, 137},
         "Sostojbi spored spored vozrasta i polot na u~ili{ni deca i mladina",
         "btnIzvestaj1"},
        {"GroupBox3", {8, 400, 505, 137}, "Sostojbi spored spored vozrasta i polot na decata ", "btnIzvestaj2"},
        {"GroupBox4",
         {528, 96, 449, 137},
         "Izve{taj za poseta na ordinacija za u~ili{ni deca i mladina",
         "btnPosetaDecaMladina"},
        {"GroupBox6", {528, 248, 449, 137}, "Izve{taj za poseta za deca ", "btnPosetaMladina"},
        {"GroupBox5",
         {528, 400, 449, 137},
         "Izve{taj za poseta na ordinacija za op{ta medicina",
         "dtnPosetaOrdinacija"},
    };
    // Captions are stored in Latin letters that this font draws as Cyrillic. The expected title
    // goes through the same mapping: in "op{ta" the brace stands for ш, so the panel reads
    // "општа".
    const reportdoc::Font macC{"MAC C Swiss", -13, true};
    // The button is searched inside its group box rather than in the window, so finding it also
    // proves that it belongs to that panel.
    for (const Group& g : groups) {
        const auto* box = child<QGroupBox>(*window, g.name);
        ASSERT_NE(box, nullptr) << g.name;
        EXPECT_EQ(box->geometry(), g.at) << g.name;
        EXPECT_EQ(box->title(), reportdoc::displayText(g.caption, macC)) << g.name;
        const auto* button = box->findChild<QPushButton*>(QString::fromLatin1(g.button));
        ASSERT_NE(button, nullptr) << g.button;
        EXPECT_EQ(button->text(), QStringLiteral("Извештај")) << g.button;
    }

    // Controls inside their panels: name, panel, left, top, text as drawn.
    struct Control {
        const char* name;
        const char* panel;
        QPoint at;
        QString text;
    };
    // A row with an empty text leaves the caption unchecked. The third morbidity panel is not a
    // copy of the others: its button stands at 78 where the first two have 76.
    const Control controls[] = {
        {"cbLekar", "GroupBox1", {76, 15}, {}},
        {"Datefrom", "GroupBox1", {76, 40}, {}},
        {"Dateto", "GroupBox1", {76, 64}, {}},
        {"btnIzvestaj", "GroupBox1", {76, 96}, {}},
        {"lekari", "GroupBox1", {384, 24}, QStringLiteral("Сите лекари")},
        {"grad", "GroupBox1", {384, 48}, QStringLiteral("Град")},
        {"selo", "GroupBox1", {384, 72}, QStringLiteral("Село")},
        {"gradselo", "GroupBox1", {384, 96}, QStringLiteral("Град/Село")},
        {"cbLekar1", "GroupBox2", {76, 23}, {}},
        {"datefrom1", "GroupBox2", {76, 48}, {}},
        {"dateto1", "GroupBox2", {76, 72}, {}},
        {"btnIzvestaj1", "GroupBox2", {76, 96}, {}},
        {"gradselo1", "GroupBox2", {384, 96}, {}},
        {"cbLekar2", "GroupBox3", {76, 23}, {}},
        {"dateto2", "GroupBox3", {76, 72}, {}},
        {"btnIzvestaj2", "GroupBox3", {78, 96}, {}},
        {"lekari2", "GroupBox3", {384, 24}, {}},
        {"datumod", "GroupBox4", {76, 21}, {}},
        {"datumdo", "GroupBox4", {76, 45}, {}},
        {"btnPosetaDecaMladina", "GroupBox4", {12, 80}, {}},
        {"datumod1", "GroupBox6", {76, 21}, {}},
        {"datumdo2", "GroupBox5", {76, 45}, {}},
        {"dtnPosetaOrdinacija", "GroupBox5", {12, 80}, {}},
    };
    for (const Control& c : controls) {
        const auto* widget = child<QWidget>(*window, c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        // pos() is measured from the parent widget, so the position on the next line says
        // something only if the parent is the expected panel.
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.panel)) << c.name;
        EXPECT_EQ(widget->pos(), c.at) << c.name;
        // Only rows for check boxes and radio buttons give a text. The cast to QAbstractButton
        // would be null for a list or a date picker, so those rows must leave it empty.
        if (!c.text.isEmpty()) {
            EXPECT_EQ(qobject_cast<const QAbstractButton*>(widget)->text(), c.text) << c.name;
        }
    }
    EXPECT_EQ(child<QWidget>(*window, "cbLekar")->size(), QSize(229, 21));
    EXPECT_EQ(child<QWidget>(*window, "btnIzvestaj2")->size(), QSize(115, 25));
    EXPECT_EQ(child<QWidget>(*window, "datumod")->size(), QSize(117, 23));
    EXPECT_EQ(child<QWidget>(*window, "btnPosetaMladina")->size(), QSize(181, 25));

    // The labels to the left of the inputs, and the header.
    const std::pair<const char*, QString> labels[] = {
        {"lblLekar", QStringLiteral("Лекар:")},
        {"lblDatumOd1", QStringLiteral("Датум од:")},
        {"lblDatumdo2", QStringLiteral("Датум до:")},
        {"Label7", QStringLiteral("Тесарон инженеринг")},
        {"Label8", QStringLiteral("Софтвер за извештаи")},
        {"Label9", QStringLiteral("Верзија 3.2")},
        {"Label14", QStringLiteral("02-04-2020")},
    };
    for (const auto& [name, text] : labels) {
        const auto* label = child<QLabel>(*window, name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text) << name;
    }
    const std::pair<const char*, QPoint> header[] = {{"Label7", {8, 8}}, {"Label21", {128, 40}}, {"Label13", {104, 64}}};
    for (const auto& [name, at] : header)
        EXPECT_EQ(child<QLabel>(*window, name)->pos(), at) << name;
    // The program's name, its version and the date stand at their places unless their Cyrillic
    // (wider than its Latin letters) would run into the next text or past the window's edge; then
    // they move left as far as that needs: a gap apart, the last just inside the edge.
    const QRect name = child<QLabel>(*window, "Label8")->geometry();
    const QRect version = child<QLabel>(*window, "Label9")->geometry();
    const QRect date = child<QLabel>(*window, "Label14")->geometry();
    EXPECT_EQ(name.top(), 8);
    EXPECT_EQ(version.top(), 8);
    EXPECT_EQ(date.top(), 32);
    EXPECT_LE(name.left(), 720);
    // QRect::right() is the last pixel inside the rectangle, so a difference of 8 leaves 7 empty
    // pixels between the two texts.
    EXPECT_GE(version.left() - name.right(), 8) << "the name runs into the version";
    // Each label either stands at its own place or has moved left, and then its last pixel must
    // lie exactly 5 below the window's width: 982 - 5 = 977. A label that moved further than
    // needed fails.
    for (const auto& [label, left] : {std::pair(version, 904), std::pair(date, 912)})
        EXPECT_TRUE(label.left() == left || (label.left() < left && label.right() == window->width() - 5))
            << "at " << label.left() << " to " << label.right();
    // The name may leave its place at 720 only when the version beside it was itself pushed
    // against the edge; moving without that cause fails.
    EXPECT_TRUE(name.left() == 720 || version.right() == window->width() - 5);
    const auto* lekar = child<QLabel>(*window, "lblLekar");
    EXPECT_LE(lekar->geometry().right(), 76) << "the label stands left of its list";

    // "Grad/Selo" is chosen at start; the three buttons of a panel form one group.
    EXPECT_TRUE(child<QRadioButton>(*window, "gradselo2")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*window, "lekari1")->isChecked());
    // The click must clear the choice in its own panel and leave the neighbour's alone. If all
    // radio buttons formed a single group, gradselo1 would lose its mark here.
    child<QRadioButton>(*window, "selo2")->click();
    EXPECT_FALSE(child<QRadioButton>(*window, "gradselo2")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(*window, "gradselo1")->isChecked());
}

// Compares the order in which Tab would reach the named controls with a list built by hand. Other
// widgets in the chain are passed over, so a new control between two of these does not break the
// test, but a changed order does.
TEST_F(MainWindowTest, TabOrderRunsThroughThePanelsInNumberOrder) {
    const auto window = open(config);
    const std::vector<QString> expected = [] {
        std::vector<QString> names;
        for (const char* suffix : {"", "1", "2"}) {
            const QString s = QString::fromLatin1(suffix);
            const bool first = s.isEmpty();
            // Eight names for each morbidity panel. The last day comes before the first day in the
            // tab order, and the first panel's date names need their capital letters.
            names.insert(names.end(),
                         {QStringLiteral("cbLekar") + s,
                          first ? QStringLiteral("Dateto") : QStringLiteral("dateto") + s,
                          first ? QStringLiteral("Datefrom") : QStringLiteral("datefrom") + s,
                          QStringLiteral("btnIzvestaj") + s, QStringLiteral("lekari") + s, QStringLiteral("grad") + s,
                          QStringLiteral("selo") + s, QStringLiteral("gradselo") + s});
        }
        // The suffixes run "", "2", "1" because the order follows the numbers of the group boxes:
        // datumod lies in GroupBox4, datumod2 in GroupBox5 and datumod1 in GroupBox6. With the 24
        // names above this makes 33.
        for (const auto& [suffix, button] : {std::pair("", "btnPosetaDecaMladina"),
                                             std::pair("2", "dtnPosetaOrdinacija"), std::pair("1", "btnPosetaMladina")})
            names.insert(names.end(),
                         {QStringLiteral("datumod") + QString::fromLatin1(suffix),
                          QStringLiteral("datumdo") + QString::fromLatin1(suffix), QString::fromLatin1(button)});
        return names;
    }();
    std::vector<QString> chain;
    QWidget* start = child<QWidget>(*window, "cbLekar");
    QWidget* w = start;
    // The focus chain is a ring, so the walk ends when it is back at its start. It has to be a do
    // loop, since the condition is already false before the first step. Only the first sight of an
    // expected name is kept.
    do {
        if (std::find(expected.begin(), expected.end(), w->objectName()) != expected.end() &&
            std::find(chain.begin(), chain.end(), w->objectName()) == chain.end())
            chain.push_back(w->objectName());
        w = w->nextInFocusChain();
    } while (w != start);
    EXPECT_EQ(chain, expected);
}

// The entries are the same in all three lists, but the chosen entry belongs to each list alone.
TEST_F(MainWindowTest, DoctorListsShareTheActiveDoctorsAndStartWithNoneChosen) {
    const auto window = open(config);
    for (const char* name : {"cbLekar", "cbLekar1", "cbLekar2"}) {
        const auto* box = child<QComboBox>(*window, name);
        ASSERT_EQ(box->count(), 2) << name;
        // Index -1 means that no doctor is chosen, which is different from the first entry being
        // preselected; the test of the missing doctor relies on this state.
        EXPECT_EQ(box->currentIndex(), -1) << name;
        EXPECT_EQ(box->itemText(0), QStringLiteral("Петровска Марија")) << name;
        // The list shows the name in Cyrillic and keeps the doctor's code as data of the entry, so
        // the code can be had without reading the shown text.
        EXPECT_EQ(box->itemData(0, Qt::UserRole).toString(), QStringLiteral("000101")) << name;
        EXPECT_EQ(box->itemData(1, Qt::UserRole).toString(), QStringLiteral("000103")) << name;
    }
    child<QComboBox>(*window, "cbLekar1")->setCurrentIndex(1);
    EXPECT_EQ(child<QComboBox>(*window, "cbLekar")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>(*window, "cbLekar2")->currentIndex(), -1);
}

// The default period ends today and starts three months earlier. Where that month is too short,
// the start falls on its last day.
TEST_F(MainWindowTest, EveryPanelStartsWithTheLastThreeMonths) {
    struct Case {
        const char* name;
        year_month_day today;
        QDate from;
    };
    // Three months before 31 May would be 31 February, so the start becomes the 28th or, in a leap
    // year, the 29th; 31 July likewise gives 30 April. From 15 January the count goes back into
    // the year before.
    const Case cases[] = {
        {"31 May", 2023y / 5 / 31, QDate(2023, 2, 28)},
        {"31 May of a leap year", 2024y / 5 / 31, QDate(2024, 2, 29)},
        {"15 January", 2024y / 1 / 15, QDate(2023, 10, 15)},
        {"31 July", 2024y / 7 / 31, QDate(2024, 4, 30)},
    };
    for (const Case& c : cases) {
        // Each case needs a window of its own, because the day is handed over when the window is
        // made. The windows share one settings file, yet each must show its own default, since
        // nothing was chosen in the earlier ones.
        const auto window = open(config, c.today);
        // A chrono month or day converts to unsigned but not directly to int, hence the two steps.
        const QDate today = QDate(int(c.today.year()), int(unsigned(c.today.month())), int(unsigned(c.today.day())));
        for (const char* name : StartPickers) {
            EXPECT_EQ(pickerDate(*window, name), c.from) << c.name << ": " << name;
            // The start pickers carry the time 19:17:34.843 beside their date. The check after the
            // loop shows that setting another date changes the day and keeps this time.
            EXPECT_EQ(child<app::DatePicker>(*window, name)->value().time(), QTime(19, 17, 34, 843)) << name;
        }
        for (const char* name : EndPickers)
            EXPECT_EQ(pickerDate(*window, name), today) << c.name << ": " << name;
    }

    // A date changed in one panel stays there.
    const auto window = open(config);
    // Changes one picker and then looks at the other five, which must still show 15 March 2024,
    // three months before the window's 15 June.
    child<app::DatePicker>(*window, "datefrom1")->setDate(QDate(2020, 1, 1));
    EXPECT_EQ(child<app::DatePicker>(*window, "datefrom1")->value(),
              QDateTime(QDate(2020, 1, 1), QTime(19, 17, 34, 843)));
    for (const char* name : StartPickers)
        if (std::string_view(name) != "datefrom1") {
            EXPECT_EQ(pickerDate(*window, name), QDate(2024, 3, 15)) << name;
        }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowTest, EachButtonPreviewsItsFormWithTheRunsCells) {
    // The inputs are applied to the window before the click; a form that needs no choice leaves
    // the function empty. The field called title holds the document's own name and is compared
    // with that, not with the title shown to the user.
    struct Command {
        const char* button;
        std::function<void(app::MainWindow&)> inputs;
        QString title;
        std::size_t pages;
        std::map<std::string, std::string> cells; // names in lower case
    };
    const std::string from = shortDate(2024, 3, 15);
    const std::string to = shortDate(2024, 6, 15);
    // Each form picks out one person. Doctor 000101 with "Grad" leaves A alone, a man of 30, so
    // his total, his age band and the grand total are 1. All doctors with "Selo" leave B. The
    // third form counts boy C, whose missing settlement code does no harm with "Grad/Selo". A
    // count of nothing prints "-" in the morbidity forms but "0" in the visits forms. The cells
    // keep the stored Latin letters.
    const Command commands[] = {
        {"btnIzvestaj",
         [](app::MainWindow& w) {
             child<QComboBox>(w, "cbLekar")->setCurrentIndex(0);
             child<QRadioButton>(w, "grad")->click();
         },
         QStringLiteral("frxDeca"),
         13,
         // Row 1, males in total (column 4) and of 25 to 34 years (column 8).
         {{"memo70", "1"},
          {"memo74", "1"},
          {"v4", "1"},
          {"v5", "-"},
          {"lekar", "Petrovska Marija"},
          {"gradselo", "Grad"},
          {"pzu", "PZU d-r Petrovska"},
          {"dataod", from},
          {"datado", to}}},
        {"btnIzvestaj1",
         [](app::MainWindow& w) {
             child<QCheckBox>(w, "lekari1")->click();
             child<QRadioButton>(w, "selo1")->click();
         },
         QStringLiteral("frxMladina"),
         13,
         // Row 1, females in total (column 5).
         {{"memo71", "1"}, {"v5", "1"}, {"v4", "-"}, {"lekar", "Site lekari"}, {"gradselo", "Selo"}}},
        {"btnIzvestaj2",
         [](app::MainWindow& w) { child<QCheckBox>(w, "lekari2")->click(); },
         QStringLiteral("frxDeca1"),
         10,
         // Row 1, boys in total (column 4).
         {{"memo1036", "1"}, {"v4", "1"}, {"lekar", "Site lekari"}, {"gradselo", "Grad i Selo"}}},
        {"dtnPosetaOrdinacija",
         {},
         QStringLiteral("frxPosetaOrdinacija"),
         1,
         {{"vkupno_grad", "1"},
          {"prvi_grad", "1"},
          {"nositeli_grad", "1"},
          {"vkupno_selo", "0"},
          {"naziv", "Naziv na zdravstvena ustanova : PZU d-r Petrovska"},
          {"datumod", from},
          {"datumdo", to},
          {"datum", to}}},
        {"btnPosetaDecaMladina",
         {},
         QStringLiteral("frxPosetaMladina"),
         1,
         {{"od10_do14_selo", "1"}, {"vkupno_selo", "1"}, {"vkupno_grad", "0"}}},
        {"btnPosetaMladina",
         {},
         QStringLiteral("frxPosetaDeca"),
         1,
         {{"do1_grad", "1"}, {"vkupno_grad", "1"}, {"vkupno_selo", "0"}}},
    };
    // One window runs all six commands in turn. What an earlier command chose stays set in its
    // panel, so the later results also show that each command reads its own panel.
    const auto window = open(config);
    for (const Command& c : commands) {
        preview.shown.clear();
        if (c.inputs)
            c.inputs(*window);
        run(*window, c.button);
        ASSERT_EQ(preview.shown.size(), 1u) << c.button;
        const RecordedPreview::Shown& shown = preview.shown.front();
        EXPECT_EQ(shown.document, c.title) << c.button;
        // The preview is titled by the form, and its files are named by that title, the choices of a
        // morbidity form and the period.
        EXPECT_FALSE(shown.title.isEmpty() || shown.title.startsWith(QStringLiteral("frx"))) << c.button;
        EXPECT_TRUE(shown.fileName.startsWith(shown.title + u' ')) << c.button;
        EXPECT_TRUE(shown.fileName.endsWith(QStringLiteral(" 15.03.2024-15.06.2024"))) << c.button;
        EXPECT_EQ(shown.pages.size(), c.pages) << c.button;
        // This is the state recorded when the preview opened, so the button has to be enabled
        // again before the report is handed over.
        EXPECT_TRUE(shown.buttonsEnabled.at(QString::fromLatin1(c.button))) << c.button;
        const auto texts = cellTexts(shown.pages);
        for (const auto& [name, text] : c.cells) {
            // A fatal check, because at() on the next line would throw for a name that is not on
            // the pages.
            ASSERT_TRUE(texts.count(name)) << c.button << ": " << name;
            EXPECT_EQ(texts.at(name), text) << c.button << ": " << name;
        }
    }
    EXPECT_TRUE(messages.shown.empty());
    // The window's documents keep the texts of their last run.
    EXPECT_EQ(window->document(MorbidityForm::Deca).findCell("lekar")->text, "Petrovska Marija");
}

// A new window has no doctor chosen and "all doctors" not ticked, so each of the three morbidity
// commands must stop with one message. It is an information, not an error, and the button stays
// usable.
TEST_F(MainWindowTest, MorbidityCommandWithoutADoctorAsksForOne) {
    const auto window = open(config);
    for (const char* name : {"btnIzvestaj", "btnIzvestaj1", "btnIzvestaj2"}) {
        messages.shown.clear();
        auto* button = child<QPushButton>(*window, name);
        run(*window, name);
        ASSERT_EQ(messages.shown.size(), 1u) << name;
        EXPECT_EQ(messages.shown[0].kind, Message::Information) << name;
        // The stored "Izberete lekar" as the MAC C face draws it.
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Изберете лекар")) << name;
        EXPECT_TRUE(button->isEnabled()) << name;
    }
    EXPECT_TRUE(preview.shown.empty());
}

// March 2022 holds a single visit, that of the person with a letter among the sex digits. One such
// record ends the whole run: there is an error and no report that silently leaves the visit out.
TEST_F(MainWindowTest, FailedRunShowsItsErrorAndLeavesTheButtonUsable) {
    const auto window = open(config);
    child<QCheckBox>(*window, "lekari")->click();
    child<app::DatePicker>(*window, "Datefrom")->setDate(QDate(2022, 3, 1));
    child<app::DatePicker>(*window, "Dateto")->setDate(QDate(2022, 3, 31));
    auto* button = child<QPushButton>(*window, "btnIzvestaj");
    run(*window, "btnIzvestaj");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, Message::Error);
    // The message names the personal number whose sex digits do not read, and the visit's day.
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("1506994450X07")))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_TRUE(button->isEnabled());

    // The program goes on: the same button with a sound period shows its report.
    child<app::DatePicker>(*window, "Datefrom")->setDate(QDate(2024, 3, 15));
    child<app::DatePicker>(*window, "Dateto")->setDate(QDate(2024, 6, 15));
    // The preview list was empty until here, so a size of 1 shows both that the window recovered
    // and that the failed run had handed over nothing.
    run(*window, "btnIzvestaj");
    EXPECT_EQ(preview.shown.size(), 1u);
}

TEST_F(MainWindowTest, UnreachableDatabaseIsExplainedAndTheWindowOpensWithThePeriod) {
    // The window is given this path, and the file behind it is exchanged later in the test. It
    // starts as the configuration nobody answers.
    const fs::path movable = folder / "movable.ini";
    fs::copy_file(unreachable, movable, fs::copy_options::overwrite_existing);
    const auto window = open(movable);
    // One error: the program's message, the cause, host and port; the client's text as detail.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, Message::Error);
    const QString& text = messages.shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Неможе да се поврзе со базата!"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("127.0.0.1")) && text.contains(QStringLiteral("1"))) << text.toStdString();
    EXPECT_TRUE(messages.shown[0].details.contains(QStringLiteral("refused")))
        << messages.shown[0].details.toStdString();

    EXPECT_TRUE(window->isVisible());
    // What comes from the database is missing, while the periods, which need only today's date,
    // are set as usual.
    EXPECT_EQ(child<QComboBox>(*window, "cbLekar")->count(), 0);
    for (const char* name : StartPickers)
        EXPECT_EQ(pickerDate(*window, name), QDate(2024, 3, 15)) << name;
    for (const char* name : EndPickers)
        EXPECT_EQ(pickerDate(*window, name), QDate(2024, 6, 15)) << name;
    EXPECT_TRUE(child<QLabel>(*window, "connectionState")->isVisible());
    EXPECT_TRUE(child<QPushButton>(*window, "btnReconnect")->isVisible());

    // Each command tries once more to connect, then explains the failure; no preview.
    messages.shown.clear();
    // With an empty doctor list no doctor can be chosen, and the morbidity command would stop by
    // asking for one. Ticking "all doctors" lets it get as far as the connection.
    child<QCheckBox>(*window, "lekari")->click();
    for (const char* name : {"btnIzvestaj", "dtnPosetaOrdinacija"}) {
        run(*window, name);
        EXPECT_TRUE(child<QPushButton>(*window, name)->isEnabled()) << name;
    }
    // Two commands, two errors: each click makes its own attempt and reports it once.
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const Message& m : messages.shown)
        EXPECT_TRUE(m.kind == Message::Error && m.text.startsWith(QStringLiteral("Неможе"))) << m.text.toStdString();
    EXPECT_TRUE(preview.shown.empty());

    // The server is found again: "connect again" reads the configuration file anew.
    fs::copy_file(config, movable, fs::copy_options::overwrite_existing);
    messages.shown.clear();
    QTest::mouseClick(child<QPushButton>(*window, "btnReconnect"), Qt::LeftButton);
    // Reconnecting is waited for in the same way as a report, so the checks below see its outcome
    // whether or not it ran in the background.
    finishRuns(*window);
    EXPECT_TRUE(window->connection().isOpen());
    EXPECT_TRUE(messages.shown.empty());
    // The button belongs to the disconnected state and must vanish once the connection stands; the
    // lists fill without the window being opened again.
    EXPECT_FALSE(child<QPushButton>(*window, "btnReconnect")->isVisible());
    EXPECT_EQ(child<QComboBox>(*window, "cbLekar")->count(), 2);
    run(*window, "dtnPosetaOrdinacija");
    EXPECT_EQ(preview.shown.size(), 1u);
    EXPECT_TRUE(window->close());
}

// "Open..." shows a saved report with the account it keeps, also when the database cannot be
// reached; a file that is no saved report is said so and nothing is shown.
TEST_F(MainWindowTest, OpenShowsASavedReportWithItsAccountWithoutAConnection) {
    // Builds the smallest report worth saving: one page, one cell and an account with one figure
    // and one sentence. The checks below look for exactly these values after the way through the
    // file.
    reportdoc::Page page;
    page.name = "Page1";
    reportdoc::Cell total;
    total.name = "v4";
    total.text = "12389";
    page.cells = {total};
    reportdoc::PreparedDocument saved{"Утврдени заболувања", {page}};
    saved.account = reportdoc::PreparedAccount{"Што стана со прочитаните посети",
                                               {{"Прочитани посети", "12389"}},
                                               {"Прочитани се 12389 посети за периодот и изборот;"}};
    const QString report = QString::fromStdString((folder / "тромесечје.izvr").string());
    {
        // The inner scope closes the file, and so writes out what is still buffered, before the
        // window reads it.
        QFile file(report);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(reportdoc::savePrepared(saved, file).ok);
    }
    const QString junk = QString::fromStdString((folder / "junk.izvr").string());
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A file with the right suffix but the wrong content, so the refusal has to come from
        // reading it and not from its name.
        file.write("not a report");
    }

    QString chosen;
    // The services are put together here because open() has no parameter for choosing a saved
    // report. The function must be set before the window is made from them, and it captures the
    // variable by reference, so a new value counts from the next click.
    app::MainWindowServices services{
        &messages, &preview, [] { return 2024y / 6 / 15; }, QString::fromStdString(settings.string()), {}, {}};
    services.chooseSavedReport = [&](QWidget*) { return chosen; };
    app::MainWindow window(unreachable, services);
    window.show();
    ASSERT_FALSE(window.connection().isOpen());
    // Opening without a reachable server has already left an error. It is cleared, so that the
    // counts below speak of the "Open..." command alone.
    messages.shown.clear();

    chosen = report;
    QTest::mouseClick(child<QPushButton>(window, "btnOtvori"), Qt::LeftButton);
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
    const RecordedPreview::Shown& shown = preview.shown[0];
    EXPECT_EQ(shown.title, QStringLiteral("Утврдени заболувања"));
    // The base name comes from the chosen file without its suffix, unlike the name of a fresh
    // report, which is built from title and period.
    EXPECT_EQ(shown.fileName, QStringLiteral("тромесечје"));
    EXPECT_EQ(cellTexts(shown.pages)["v4"], "12389");
    EXPECT_TRUE(shown.sidePanel);
    ASSERT_TRUE(shown.account.has_value());
    EXPECT_EQ(shown.account->heading, QStringLiteral("Што стана со прочитаните посети"));
    ASSERT_EQ(shown.account->figures.size(), 1u);
    EXPECT_EQ(shown.account->figures[0].second, QStringLiteral("12389"));
    EXPECT_EQ(shown.account->explanations,
              QStringList{QStringLiteral("Прочитани се 12389 посети за периодот и изборот;")});

    chosen = junk;
    QTest::mouseClick(child<QPushButton>(window, "btnOtvori"), Qt::LeftButton);
    // The list still holds the first report. A size of 1 therefore means that the unreadable file
    // added nothing.
    EXPECT_EQ(preview.shown.size(), 1u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, Message::Error);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("junk.izvr"))) << messages.shown[0].text.toStdString();

    // An empty path stands for a closed file dialog. It must add neither a preview nor a message,
    // so both counts stay where the two earlier clicks left them.
    chosen.clear(); // cancelled
    QTest::mouseClick(child<QPushButton>(window, "btnOtvori"), Qt::LeftButton);
    EXPECT_EQ(preview.shown.size(), 1u);
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The folder does not exist either. The one message has to show the whole path, so the user sees
// where the file was looked for.
TEST_F(MainWindowTest, MissingConfigurationFileIsNamedWithItsPath) {
    const fs::path missing = folder / "no-such-folder" / "rovelplus.ini";
    const auto window = open(missing);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromStdString(missing.string())))
        << messages.shown[0].text.toStdString();
}

// close() hides the window and leaves the object alive, since the test owns it; that is why the
// connection can still be asked about its state.
TEST_F(MainWindowTest, ClosingTheWindowClosesTheConnection) {
    const auto window = open(config);
    ASSERT_TRUE(window->connection().isOpen());
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->connection().isOpen());
}

// A date left empty, impossible or in an order the entry does not read stops the command with a
// message that names the entry and its panel; a day written year first is read.
TEST_F(MainWindowTest, ADateThatIsNoDateStopsTheCommandNamingItsEntry) {
    // The message names the entry by its label and the panel by its title as drawn, because the
    // same label stands in several panels. The picker datumod2 lies in the panel of this title.
    const QString entry = QStringLiteral("\"Датум од\" in \"Извештај за посета на ординација за општа медицина\"");
    // September has 30 days, so the first row is a well-formed but impossible date. Eight digits
    // without separators are refused, while the same day written 2024-01-01 is read and shown
    // again as 01.01.2024.
    struct Row {
        const char* typed;
        QString message; // empty: the form is made
    } rows[] = {
        {"31.09.2023", entry + QStringLiteral(": \"31.09.2023\" is not a date. Type it as day.month.year, for "
                                              "example 31.12.2025, or as 2025-12-31.")},
        {"", entry + QStringLiteral(" is empty. Type the date as day.month.year, for example 31.12.2025.")},
        {"20240101", entry + QStringLiteral(": \"20240101\" is not a date. Type it as day.month.year, for "
                                            "example 31.12.2025, or as 2025-12-31.")},
        {"2024-01-01", {}},
    };
    const auto window = open(config);
    auto* from = child<app::DatePicker>(*window, "datumod2");
    for (const Row& row : rows) {
        messages.shown.clear();
        preview.shown.clear();
        from->setFocus();
        // Selecting everything would be enough where new text follows, but the row with the empty
        // text types nothing. Without Delete the former date would stay, and the case would test a
        // filled entry.
        QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(from, Qt::Key_Delete);
        QTest::keyClicks(from, QString::fromLatin1(row.typed));
        run(*window, "dtnPosetaOrdinacija");
        if (row.message.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty()) << row.typed;
            EXPECT_EQ(preview.shown.size(), 1u) << row.typed;
            EXPECT_EQ(from->text(), QStringLiteral("01.01.2024")) << row.typed;
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u) << row.typed;
        EXPECT_EQ(messages.shown[0].kind, Message::Information) << row.typed;
        EXPECT_EQ(messages.shown[0].text, row.message) << row.typed;
        EXPECT_TRUE(preview.shown.empty()) << row.typed;
        // The refused entry is marked and keeps its text. The rows use the same picker one after
        // another, so the last row also shows that a refusal does not stand in the way of a
        // correct date.
        EXPECT_TRUE(from->isMarked()) << row.typed;
        EXPECT_EQ(from->text(), QString::fromLatin1(row.typed)) << "the refused text stays for the user to correct";
    }
}

// A reversed period is refused before counting with both its days named and the dates kept; one
// that ends after today is made only when the user says so; one without visits says so and
// names the practice's first and last visit day before its forms are shown.
TEST_F(MainWindowTest, APeriodThatCannotBeRightNeverReachesThePreviewUntold) {
    const auto window = open(config); // today is 15 June 2024
    auto* from = child<app::DatePicker>(*window, "datumod2");
    auto* to = child<app::DatePicker>(*window, "datumdo2");
    // Every case expects exactly one message. The answer matters only where that message is a
    // question.
    struct Case {
        const char* name;
        QDate from;
        QDate to;
        bool answer;              // to a question
        Message::Kind kind;       // of the one message
        std::vector<QString> named; // in the message
        bool previewed;
    };
    const auto dayOf = [](int y, unsigned m, unsigned d) {
        return app::dayText(year_month_day{year(y), month(m), day(d)});
    };
    // Reversed: 29 February 2024 lies after 31 December 2023. After today: 30 June against 15
    // June, so the answer decides. When made, that period holds the visit of 1 June, and no second
    // message about missing visits joins the question. The first half of 2023 has no visit; the
    // user is told, and the form is still shown.
    const Case cases[] = {
        {"reversed", QDate(2024, 2, 29), QDate(2023, 12, 31), true, Message::Information,
         {dayOf(2024, 2, 29), dayOf(2023, 12, 31)}, false},
        {"after today, not now", QDate(2024, 6, 1), QDate(2024, 6, 30), false, Message::Question,
         {dayOf(2024, 6, 30), dayOf(2024, 6, 15)}, false},
        {"after today, made", QDate(2024, 6, 1), QDate(2024, 6, 30), true, Message::Question, {}, true},
        {"no visits", QDate(2023, 1, 1), QDate(2023, 6, 30), true, Message::Information,
         {dayOf(2022, 3, 1), dayOf(2024, 6, 1)}, true},
    };
    for (const Case& c : cases) {
        messages.shown.clear();
        preview.shown.clear();
        // Set before the click, because the question is answered while the command runs.
        messages.answer = c.answer;
        from->setDate(c.from);
        to->setDate(c.to);
        // The texts are kept to show afterwards that the command neither swapped nor corrected the
        // dates.
        const QString typedFrom = from->text();
        const QString typedTo = to->text();
        run(*window, "dtnPosetaOrdinacija");
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].kind, c.kind) << c.name;
        for (const QString& named : c.named)
            EXPECT_TRUE(messages.shown[0].text.contains(named)) << c.name << ": " << messages.shown[0].text.toStdString();
        EXPECT_EQ(preview.shown.size(), c.previewed ? 1u : 0u) << c.name;
        EXPECT_EQ(from->text(), typedFrom) << c.name;
        EXPECT_EQ(to->text(), typedTo) << c.name;
    }

    // The all-six dialog refuses a reversed period itself and stays open with its dates.
    messages.shown.clear();
    preview.shown.clear();
    QString told;
    bool stillAsked = false;
    const auto allSix = open(config, 2024y / 6 / 15, [&](app::AllSixDialog& dialog) {
        dialog.periodFields().from()->setDate(QDate(2024, 2, 29));
        dialog.periodFields().to()->setDate(QDate(2023, 12, 31));
        dialog.allDoctorsBox()->setChecked(true);
        // accept() opens a message box and does not return until it is closed. The timer has to be
        // started first: it fires inside the box's own event loop, reads the text and closes the
        // box. Started after accept(), it would never get its turn.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told = box->text();
                box->accept();
            }
        });
        dialog.accept();
        // Still asking means that the dialog was not accepted and that the last day is unchanged.
        // The values are read here because the dialog is at hand only during this function.
        stillAsked = dialog.result() != QDialog::Accepted && dialog.periodFields().to()->date() == QDate(2023, 12, 31);
    });
    QTest::mouseClick(child<QPushButton>(*allSix, "btnSiteSest"), Qt::LeftButton);
    finishRuns(*allSix);
    EXPECT_TRUE(stillAsked);
    EXPECT_TRUE(told.contains(dayOf(2024, 2, 29)) && told.contains(dayOf(2023, 12, 31))) << told.toStdString();
    EXPECT_TRUE(preview.shown.empty());
}

// Seen from 15 June 2024 the previous quarter is 1 January to 31 March. Only the second morbidity
// panel may take these dates; the first keeps 15 March.
TEST_F(MainWindowTest, PresetSetsBothDatesOfItsPanelOnly) {
    const auto window = open(config); // today is 15 June 2024
    auto* presets = child<app::PresetBox>(*window, "period1");
    ASSERT_NE(presets, nullptr);
    presets->setFocus();
    const int quarter = presets->findText(app::presetName(app::PeriodPreset::PreviousQuarter));
    presets->setCurrentIndex(quarter);
    // Qt sends activated() for a choice made by the user, not for setCurrentIndex(). The test
    // sends it itself, since the index alone would leave the dates as they were.
    emit presets->activated(quarter);
    EXPECT_EQ(pickerDate(*window, "datefrom1"), QDate(2024, 1, 1));
    EXPECT_EQ(pickerDate(*window, "dateto1"), QDate(2024, 3, 31));
    EXPECT_EQ(child<app::DatePicker>(*window, "dateto1")->value().time(), QTime(19, 17, 34, 843));
    EXPECT_EQ(pickerDate(*window, "Datefrom"), QDate(2024, 3, 15));

    // A date typed by hand leaves the preset.
    auto* to = child<app::DatePicker>(*window, "dateto1");
    to->setFocus();
    QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
    // The text replaces the selected date. One day changed by hand is enough for the box to show
    // no preset, because the period is no longer the quarter it names.
    QTest::keyClicks(to, QStringLiteral("30.03.2024"));
    EXPECT_EQ(presets->preset(), std::nullopt);
}

// Enter in a date field must start the report of the panel the field belongs to. Here that is
// GroupBox6, whose button is called btnPosetaMladina although its document is frxPosetaDeca.
TEST_F(MainWindowTest, EnterRunsThePanelsReportAndAllDoctorsDisablesTheList) {
    const auto window = open(config);
    auto* to = child<app::DatePicker>(*window, "datumdo1");
    to->setFocus();
    QTest::keyClick(to, Qt::Key_Return);
    finishRuns(*window);
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_EQ(preview.shown[0].document, QStringLiteral("frxPosetaDeca"));

    auto* doctors = child<QComboBox>(*window, "cbLekar2");
    EXPECT_TRUE(doctors->isEnabled());
    // Ticking "all doctors" makes a single choice meaningless, so the list is disabled; the second
    // click has to enable it again.
    child<QCheckBox>(*window, "lekari2")->click();
    EXPECT_FALSE(doctors->isEnabled());
    child<QCheckBox>(*window, "lekari2")->click();
    EXPECT_TRUE(doctors->isEnabled());
}

// Makes choices in one window, closes it and looks for them in a second one that uses the same
// settings file. Choices left alone must come back as their defaults.
TEST_F(MainWindowTest, ChoicesSurviveARestart) {
    {
        const auto window = open(config);
        auto* doctors = child<QComboBox>(*window, "cbLekar");
        doctors->setFocus();
        QTest::keyClick(doctors, Qt::Key_Down); // the first doctor, as a user picks it
        // From no choice at all the first key goes to index 0 and the second to index 1. The check
        // that follows makes sure of it before the rest depends on it.
        QTest::keyClick(doctors, Qt::Key_Down);
        ASSERT_EQ(doctors->currentIndex(), 1);
        child<QCheckBox>(*window, "lekari1")->click();
        child<QRadioButton>(*window, "selo2")->click();
        auto* presets = child<app::PresetBox>(*window, "period");
        const int year = presets->findText(app::presetName(app::PeriodPreset::PreviousYear));
        presets->setCurrentIndex(year);
        emit presets->activated(year);
        // The first window is closed and destroyed at the end of this scope, before the next one
        // reads the settings.
        EXPECT_TRUE(window->close());
    }
    // A month later the remembered preset gives the year before the new today.
    const auto window = open(config, 2025y / 1 / 20);
    EXPECT_EQ(child<QComboBox>(*window, "cbLekar")->currentIndex(), 1);
    EXPECT_EQ(child<QComboBox>(*window, "cbLekar1")->currentIndex(), -1);
    EXPECT_TRUE(child<QCheckBox>(*window, "lekari1")->isChecked());
    EXPECT_FALSE(child<QComboBox>(*window, "cbLekar1")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(*window, "selo2")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(*window, "gradselo")->isChecked());
    // The preset is what is remembered, not its dates: chosen in 2024 it meant 2023, and seen from
    // 20 January 2025 it means 2024.
    EXPECT_EQ(pickerDate(*window, "Datefrom"), QDate(2024, 1, 1));
    EXPECT_EQ(pickerDate(*window, "Dateto"), QDate(2024, 12, 31));
    // The default seen from the new day: three months before 20 January 2025.
    EXPECT_EQ(pickerDate(*window, "datefrom1"), QDate(2024, 10, 20)) << "the other panels keep the default";
}

// Typed dates come back as typed, a preset comes back relative to the new day, and an untouched
// panel gets the default. The dialog for all six forms follows the same rule.
TEST_F(MainWindowTest, TypedPeriodsSurviveARestartUntilAPresetReplacesThem) {
    auto type = [](app::DatePicker* picker, const char* text) {
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(picker, QString::fromLatin1(text));
    };
    {
        const auto window = open(config, 2024y / 6 / 15, [](app::AllSixDialog& dialog) {
            dialog.periodFields().from()->setDate(QDate(2024, 2, 3));
            // The signal stands for an edit by the user, as with the preset box. With it the
            // dialog takes the period as the user's own instead of a preset.
            emit dialog.periodFields().from()->dateEdited();
            dialog.periodFields().to()->setDate(QDate(2024, 2, 17));
            emit dialog.periodFields().to()->dateEdited();
            dialog.doctorBox()->setCurrentIndex(0);
            dialog.accept();
        });
        type(child<app::DatePicker>(*window, "datumod1"), "05.01.2024");
        type(child<app::DatePicker>(*window, "datumdo1"), "20.02.2024");
        type(child<app::DatePicker>(*window, "Datefrom"), "01.03.2024");
        // A preset chosen after typing wins in its own panel.
        auto* presets = child<app::PresetBox>(*window, "period1");
        type(child<app::DatePicker>(*window, "datefrom1"), "02.01.2024");
        const int month = presets->findText(app::presetName(app::PeriodPreset::PreviousMonth));
        presets->setCurrentIndex(month);
        // A period was typed in this panel just before. The later choice has to win, and it is
        // remembered as "previous month", not as the days of May 2024.
        emit presets->activated(month);
        // The dialog is filled in and accepted during this click, so its period has been used once
        // before the window closes.
        QTest::mouseClick(child<QPushButton>(*window, "btnSiteSest"), Qt::LeftButton);
        finishRuns(*window);
        EXPECT_TRUE(window->close());
    }
    std::optional<app::AllSixChoice> shown;
    const auto window = open(config, 2024y / 9 / 1, [&](app::AllSixDialog& dialog) {
        // The dialog's proposal is copied out, and the dialog is then rejected, so this second
        // window reads what was remembered without making any report.
        shown = dialog.choice();
        dialog.reject();
    });
    EXPECT_EQ(pickerDate(*window, "datumod1"), QDate(2024, 1, 5));
    EXPECT_EQ(pickerDate(*window, "datumdo1"), QDate(2024, 2, 20));
    EXPECT_EQ(pickerDate(*window, "Datefrom"), QDate(2024, 3, 1));
    // Only the first day was typed in this panel, but a period is kept as a pair: the last day
    // stays at 15 June and does not move on to 1 September.
    EXPECT_EQ(pickerDate(*window, "Dateto"), QDate(2024, 6, 15)) << "the day not typed as it was left";
    EXPECT_EQ(pickerDate(*window, "datefrom1"), QDate(2024, 8, 1)) << "the preset, seen from the new today";
    EXPECT_EQ(pickerDate(*window, "datumod"), QDate(2024, 6, 1)) << "a panel left alone keeps the default";
    QTest::mouseClick(child<QPushButton>(*window, "btnSiteSest"), Qt::LeftButton);
    finishRuns(*window);
    // Stops the test if the dialog was not offered; the optional would otherwise be read while
    // empty.
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->preset);
    EXPECT_EQ(app::toQDate(shown->request.period.from), QDate(2024, 2, 3));
    EXPECT_EQ(app::toQDate(shown->request.period.to), QDate(2024, 2, 17));
}

// Makes the six forms once together and once one by one with the same doctor and period, and
// compares them page by page.
TEST_F(MainWindowTest, AllSixFormsEqualTheSixSingleRuns) {
    bool asked = false;
    const auto window = open(config, 2024y / 7 / 10, [&](app::AllSixDialog& dialog) {
        asked = true;
        // The previous complete quarter unless told otherwise.
        EXPECT_EQ(dialog.periodFields().from()->date(), QDate(2024, 4, 1));
        EXPECT_EQ(dialog.periodFields().to()->date(), QDate(2024, 6, 30));
        dialog.doctorBox()->setCurrentIndex(0);
        dialog.accept();
    });
    QTest::mouseClick(child<QPushButton>(*window, "btnSiteSest"), Qt::LeftButton);
    finishRuns(*window);
    ASSERT_TRUE(asked);
    ASSERT_EQ(preview.shown.size(), 1u);
    // A copy, because the recorder is cleared before the single runs.
    const std::vector<reportdoc::Page> allSix = preview.shown[0].pages;
    // Named by the form's title, as the user reads it, the doctor's code for a morbidity form, and the period.
    std::vector<QString> named;
    // The order of the forms in the common preview: the three morbidity forms, then the three
    // visits forms. The buttons further down are clicked in the same order, otherwise the pages
    // would not match up.
    for (const reports::forms::FormId form :
         {reports::forms::FormId(MorbidityForm::Deca), reports::forms::FormId(MorbidityForm::Mladina),
          reports::forms::FormId(MorbidityForm::PolDeca), reports::forms::FormId(VisitsForm::PosetaOrdinacija),
          reports::forms::FormId(VisitsForm::PosetaMladina), reports::forms::FormId(VisitsForm::PosetaDeca)})
        named.push_back(std::visit([](auto f) { return app::formTitle(f); }, form) +
                        (std::holds_alternative<MorbidityForm>(form) ? QStringLiteral(" 000101") : QString()) +
                        QStringLiteral(" 01.04.2024-30.06.2024"));
    // Only a morbidity form is made for a doctor, so only those three names carry the code: the
    // title, then " 000101", then " 01.04.2024-30.06.2024".
    EXPECT_EQ(preview.shown[0].fileNames, named);
    preview.shown.clear();

    // The same inputs in every panel, one form at a time.
    for (const char* suffix : {"", "1", "2"}) {
        const std::string s = suffix;
        child<QComboBox>(*window, ("cbLekar" + s).c_str())->setCurrentIndex(0);
    }
    for (const char* name : StartPickers)
        child<app::DatePicker>(*window, name)->setDate(QDate(2024, 4, 1));
    for (const char* name : EndPickers)
        child<app::DatePicker>(*window, name)->setDate(QDate(2024, 6, 30));
    std::vector<reportdoc::Page> single;
    for (const char* button : {"btnIzvestaj", "btnIzvestaj1", "btnIzvestaj2", "dtnPosetaOrdinacija",
                               "btnPosetaDecaMladina", "btnPosetaMladina"}) {
        run(*window, button);
        ASSERT_EQ(preview.shown.size(), 1u) << button;
        single.insert(single.end(), preview.shown[0].pages.begin(), preview.shown[0].pages.end());
        preview.shown.clear();
    }
    // Fatal, since the loop below uses one index for both lists.
    ASSERT_EQ(allSix.size(), single.size());
    // Page by page, because cell names such as "v4" and "lekar" occur in several forms and one map
    // over all pages would keep just the last of each.
    for (std::size_t p = 0; p < allSix.size(); ++p)
        EXPECT_EQ(cellTexts({allSix[p]}), cellTexts({single[p]})) << "page " << p;
    EXPECT_TRUE(messages.shown.empty());

    // The dialog's choices are remembered for the next time.
    const auto again = open(config, 2024y / 7 / 10, [&](app::AllSixDialog& dialog) {
        // The doctor accepted in the first window is preselected in the second. Rejecting the
        // dialog must then lead to no report at all.
        EXPECT_EQ(dialog.doctorBox()->currentIndex(), 0);
        EXPECT_FALSE(dialog.allDoctorsBox()->isChecked());
        dialog.reject();
    });
    QTest::mouseClick(child<QPushButton>(*again, "btnSiteSest"), Qt::LeftButton);
    finishRuns(*again);
    EXPECT_TRUE(preview.shown.empty());
}

// A byte the database's encoding leaves unassigned, in the institution's name and in a visit's
// field: the form is shown with a replacement mark, and the user is told why.
TEST_F(MainWindowTest, UnreadableDatabaseTextIsMarkedAndTold) {
    // A separate database, because the encoding is fixed when a database is created and the
    // suite's own must stay free of broken text.
    testsupport::TestDatabase win("t_appwindow_win", "WIN1251");
    demogen::addDoctors(win.owner(), {{"000101", "Petrovska", "Marija", true}});
    demogen::addInstitution(win.owner(), "PZU", "ul. 1", "Bitola");
    demogen::addPersons(win.owner(), {{"1506994450007", "1994-06-15", "1", "00", "400017", "000101"}});
    demogen::addVisits(win.owner(), {{"1506994450007", "2024-04-01", "A01", "", "1", ""}});
    // Byte 0x98 has no character in Windows-1251, so it cannot be converted to Unicode. The client
    // encoding is first set to that of the database, which avoids a conversion on the way in, and
    // is set back to UTF-8 at the end.
    for (const char* sql : {"set client_encoding = 'WIN1251'", "update pzo set naziv = E'PZU\\x98'",
                            "update osigurenici set osnov = E'\\x98'", "set client_encoding = 'UTF8'"}) {
        PGresult* result = PQexec(win.owner(), sql);
        ASSERT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(win.owner());
        PQclear(result);
    }
    win.finish();
    const fs::path ini = folder / "win1251.ini";
    std::ofstream(ini) << "[server]\nIP=127.0.0.1\nport=" << win.port() << "\ndatabase=t_appwindow_win\n";
    const auto window = open(ini);
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    child<QCheckBox>(*window, "lekari")->click();
    // Each run counts what it read itself: the institution, the insurance basis.
    for (const char* button : {"btnIzvestaj", "dtnPosetaOrdinacija"}) {
        messages.shown.clear();
        preview.shown.clear();
        run(*window, button);
        ASSERT_EQ(messages.shown.size(), 1u) << button;
        EXPECT_EQ(messages.shown[0].kind, Message::Information) << button;
        // Looks for a count in brackets that does not begin with zero: "(1)" or "(12)" match,
        // "(0)" does not.
        EXPECT_TRUE(messages.shown[0].text.contains(QRegularExpression(QStringLiteral("\\([1-9][0-9]*\\)"))))
            << messages.shown[0].text.toStdString();
        EXPECT_EQ(preview.shown.size(), 1u) << button;
    }
    messages.shown.clear();
    preview.shown.clear();
    run(*window, "btnIzvestaj");
    ASSERT_EQ(preview.shown.size(), 1u);
    // The three bytes EF BF BD are U+FFFD, the replacement character, in UTF-8. The readable part
    // of the name stays in front of it.
    EXPECT_EQ(cellTexts(preview.shown[0].pages).at("pzu"), "PZU\xEF\xBF\xBD");
}

// Ends the window's session on the server behind its back. The next command has to connect again
// by itself, without a message, and still deliver its report.
TEST_F(MainWindowTest, LostSessionIsReopenedQuietlyByTheNextCommand) {
    const auto window = open(config);
    ASSERT_TRUE(window->connection().isOpen());
    // Only this database's sessions: other tests may read the cluster at the same time.
    PGresult* killed = PQexec(db->owner(), "select pg_terminate_backend(pid) from pg_stat_activity "
                                           "where usename = 'rv_user' and datname = 't_appwindow'");
    // The statement is a select, so success is PGRES_TUPLES_OK and not PGRES_COMMAND_OK.
    ASSERT_EQ(PQresultStatus(killed), PGRES_TUPLES_OK) << PQerrorMessage(db->owner());
    PQclear(killed);

    child<QCheckBox>(*window, "lekari")->click();
    run(*window, "btnIzvestaj");
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    EXPECT_EQ(preview.shown.size(), 1u);
    EXPECT_TRUE(window->connection().isOpen());
    // Reconnecting must leave the doctor list as it was: neither emptied nor filled twice.
    EXPECT_EQ(child<QComboBox>(*window, "cbLekar")->count(), 2);
}

} // namespace
