// The program speaks Macedonian by default: every text that the preview, its dialogs and its
// message boxes show is translated. The translators are installed once for this test program,
// as the desktop program installs them at start.
#include "app/audit/accounttext.h"
#include "app/audit/visitlists.h"
#include "app/explain/visitlistwindow.h"
#include "app/language.h"
#include "app/preview/exportoptionsdialog.h"
#include "app/preview/pagesetupdialog.h"
#include "app/preview/previewwindow.h"
#include "app/preview/standardpreviewdialogs.h"
#include "app/register/comparisonwindow.h"
#include "app/register/filledpreview.h"
#include "app/register/previewrecording.h"
#include "app/register/recordchangespanel.h"
#include "app/register/registerwindow.h"
#include "reports/audit/celldrill.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// Asked only when no real translator had an entry (translators installed later are asked
// first): records what is missing, with its context, to name it in a failure.
class MissingEntries : public QTranslator {
public:
    // Returning a null string tells Qt to go on to the next translator and, when none is left, to
    // show the source text itself. So the window under test still shows the English words, and the
    // check of its texts finds them. A null or empty source is not recorded.
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (source && *source)
            missing.insert(QStringLiteral("%1: %2").arg(QString::fromLatin1(context), QString::fromUtf8(source)));
        return {};
    }
    // The base class, with no file loaded, would call itself empty, and Qt reports the installing
    // of an empty translator as failed.
    bool isEmpty() const override { return false; }
    // Mutable because Qt declares translate() const. The set keeps one copy of an entry however
    // often it is asked for, and it is not cleared between tests.
    mutable std::set<QString> missing;
};

// Installs the translators on the first call and hands back the same recorder on later ones. It
// needs a living QCoreApplication. The recorder is not deleted, since Qt keeps the plain pointer
// it was given for as long as the translator is installed.
MissingEntries& missingEntries() {
    static MissingEntries* entries = [] {
        auto* e = new MissingEntries;
        QCoreApplication::installTranslator(e);
        // The order matters: Qt asks the translator installed last first. Put before the recorder,
        // the real translators would be asked after it, and texts that do have a translation would
        // be recorded as well.
        app::installTranslators(*QCoreApplication::instance());
        return e;
    }();
    return *entries;
}

// Words that read the same in both languages: format and encoding names, key names.
const QSet<QString>& sharedWords() {
    // Words are compared whole and with their case, which is why "PDF" and "pdf" both stand here.
    // A new word is needed in the exact form in which untranslated() cuts it out: "UTF-8" gives
    // "UTF".
    static const QSet<QString> words = {
        QStringLiteral("PDF"),   QStringLiteral("RTF"),     QStringLiteral("CSV"),  QStringLiteral("UTF"),
        QStringLiteral("BOM"),   QStringLiteral("Windows"), QStringLiteral("Esc"),  QStringLiteral("Ctrl"),
        QStringLiteral("Shift"), QStringLiteral("Alt"),     QStringLiteral("pdf"),  QStringLiteral("rtf"),
        QStringLiteral("csv"),   QStringLiteral("izvr"),    QStringLiteral("PgUp"), QStringLiteral("PgDown"),
        QStringLiteral("Home"),  QStringLiteral("End"),     QStringLiteral("A4"),   QStringLiteral("mm"),
        QStringLiteral("CUPS"),  QStringLiteral("tmp"),     QStringLiteral("ADX"),  QStringLiteral("DHIS"),
        QStringLiteral("Excel"), QStringLiteral("xlsx"),
    };
    return words;
}

// What the printing system calls its printers (a queue's name, its maker and model, where it
// stands): the system's words, which the program shows as they are.
const QStringList& printingSystemNames() {
    static const QStringList names = [] {
        QStringList found;
        for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters())
            found << printer.printerName() << printer.makeAndModel() << printer.description() << printer.location();
        // An empty name must go: replacing an empty string puts the space around each letter of a
        // text, which would cut its words into single letters, and untranslated() would then find
        // no English anywhere.
        found.removeAll(QString());
        // The longest first, so that a name inside another is not taken out of it.
        std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return found;
    }();
    return names;
}

// A text the user reads in English: a Latin word of two or more letters that is not a name,
// outside the printing system's names.
bool untranslated(QString text) {
    // A space takes the place of the name, not nothing, so that letters on its two sides do not
    // join into a new word. The text is taken by value because it is changed here.
    for (const QString& name : printingSystemNames())
        text.replace(name, QStringLiteral(" "));
    // Only runs of Latin letters count, so digits, signs and the "&" of a shortcut end a word:
    // "&Save" gives "Save", while the "x" in "x.pdf" is too short to count.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    // One word outside the shared ones is enough. A text with no Latin word at all, such as a
    // number or a Cyrillic sentence, falls through to false.
    for (auto it = word.globalMatch(text); it.hasNext();)
        if (!sharedWords().contains(it.next().captured()))
            return true;
    return false;
}

// Tags and attributes of rich text are Latin words too: left in, a "span" around a Macedonian
// sentence would be taken for English. Text without markup passes unchanged.
QString plain(const QString& text) {
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Every text a visible part of the window shows: titles, captions, tool tips, entries of
// lists and the headers of file lists.
std::vector<QString> visibleTexts(QWidget& window) {
    std::vector<QString> texts;
    // Texts of nothing but spaces are dropped here, so the callers below need not ask whether a
    // caption or a tool tip is set.
    auto add = [&](const QString& text) {
        if (!text.trimmed().isEmpty())
            texts.push_back(plain(text));
    };
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren() gives only what lies inside the window. The window goes in front so that its
    // own tool tip and actions are read in the same loop.
    widgets.prepend(&window);
    add(window.windowTitle());
    for (QWidget* widget : widgets) {
        // isVisibleTo() asks whether the widget would show if the window did, so the answer does
        // not hang on the window being on screen. Parts that are hidden inside the window are
        // passed over; a test that wants them read must open them first.
        if (widget != &window && !widget->isVisibleTo(&window))
            continue;
        add(widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button->text());
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            add(box->title());
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            add(line->placeholderText());
        // All the entries are read, not just the current one, since the user sees them on opening
        // the list. A combo box that can be typed into is left out.
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !combo->isEditable())
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i));
        if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
        // Only the captions of the columns are read, not the rows. A tree view can stand without a
        // model, and the model must be asked for before its columns are counted.
        if (auto* tree = qobject_cast<QTreeView*>(widget); tree && tree->model() && !tree->isHeaderHidden())
            for (int c = 0; c < tree->model()->columnCount(); ++c)
                if (!tree->header()->isSectionHidden(c))
                    add(tree->model()->headerData(c, Qt::Horizontal).toString());
        // Buttons of a tool bar and the like take their words from actions. For an action with no
        // tool tip of its own Qt makes one from its text, so an untranslated action is usually
        // reported twice.
        for (QAction* action : widget->actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            add(action->text());
            add(action->toolTip());
        }
    }
    return texts;
}

// Base of the tests that look at whole windows. A test builds a window, brings up the parts it
// wants read and passes it to expectMacedonian(); dialogs that block their caller go through
// expectModalMacedonian().
class Translations : public testing::Test {
protected:
    // Called for its effect, not its result: the translators must be in place before a test builds
    // a window, because widgets commonly take their texts while they are being built.
    void SetUp() override { missingEntries(); }

    // Fails on every English text of the window, naming the entries the translations lack.
    void expectMacedonian(QWidget& window, const char* what) {
        // Guards against an empty success: a window that shows only numbers, or nothing, has no
        // English text either and would pass the loop below.
        bool cyrillic = false;
        for (const QString& text : visibleTexts(window)) {
            EXPECT_FALSE(untranslated(text)) << what << ": \"" << text.toStdString() << "\"";
            // The range is the Cyrillic block of Unicode. One such letter in one text of the
            // window is enough.
            cyrillic = cyrillic || text.contains(QRegularExpression(QStringLiteral("[\u0400-\u04FF]")));
        }
        EXPECT_TRUE(cyrillic) << what << " shows no Macedonian text at all";
        // HasFailure() speaks of the whole test so far, so after one bad window the later ones
        // list the entries too. The list holds what was asked for since the program started,
        // perhaps by other windows. A recorded entry alone does not fail a test; it only explains
        // a failure.
        if (HasFailure())
            for (const QString& entry : missingEntries().missing)
                ADD_FAILURE() << "no Macedonian entry for " << entry.toStdString();
    }

    // Runs `open`, which shows a modal dialog, and checks the dialog once it is up.
    void expectModalMacedonian(const char* what, const std::function<void()>& open) {
        bool seen = false;
        // The timer is set before open() because open() does not return while the dialog is up.
        // Its call waits in the event queue and is run by the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                seen = true;
                expectMacedonian(*dialog, what);
                // Without this the dialog's loop would go on and open() would not return. What the
                // dialog then answers its caller is not looked at.
                dialog->close();
            }
        });
        open();
        // Without this check a call that returned without a modal dialog would pass, since nothing
        // would have been compared.
        EXPECT_TRUE(seen) << what << " did not open";
    }
};

// Two documents that share one page but differ in name, title and file name. The title of the
// first is what the preview test expects as the window's title. The cell's text has Latin letters,
// so it would fail the check if a label or caption repeated it.
std::vector<app::PreviewItem> twoForms() {
    reportdoc::Page page;
    page.name = "Page1";
    reportdoc::Cell cell;
    cell.name = "title";
    cell.width = 200;
    cell.height = 20;
    cell.text = "Izve{taj";
    page.cells.push_back(cell);
    std::vector<app::PreviewItem> items;
    items.push_back({reportdoc::Document("frxDeca", {page}),
                     QStringLiteral("Утврдени заболувања"),
                     QStringLiteral("morbidity-general_2026-07-01_2026-09-30"),
                     {},
                     {},
                     {},
                     {}});
    items.push_back({reportdoc::Document("frxPosetaDeca", {page}),
                     QStringLiteral("Посета на ординација"),
                     QStringLiteral("visits-children_2026-07-01_2026-09-30"),
                     {},
                     {},
                     {},
                     {}});
    return items;
}

// The table fixes the order of choice: a known setting wins, in either case of letters and with
// spaces around it (" MK "). An unknown or empty one leaves the choice to the locale, where
// English gives English and the other locales tried give Macedonian.
TEST(Language, SettingThenLocaleChooseTheLanguage) {
    using app::Language;
    struct Case {
        const char* what;
        QString setting;
        QLocale locale;
        Language language;
    };
    const Case cases[] = {
        {"no setting, Macedonian locale", {}, QLocale(QLocale::Macedonian), Language::Macedonian},
        {"no setting, C locale", {}, QLocale::c(), Language::Macedonian},
        {"no setting, German locale", {}, QLocale(QLocale::German), Language::Macedonian},
        {"no setting, English locale", {}, QLocale(QLocale::English), Language::English},
        {"setting en over a Macedonian locale", QStringLiteral("en"), QLocale(QLocale::Macedonian), Language::English},
        {"setting mk over an English locale", QStringLiteral(" MK "), QLocale(QLocale::English), Language::Macedonian},
        {"unknown setting follows the locale", QStringLiteral("de"), QLocale(QLocale::English), Language::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::chooseLanguage(c.setting, c.locale), c.language) << c.what;
}

// A count chooses the number of the words around it as Macedonian has it: the singular for 1, 21
// and 101, but not for 11 and 111, which the toolkit's own rule would take as singular.
TEST_F(Translations, CountsInSentencesTakeTheMacedonianNumber) {
    const QString one = QStringLiteral(" посета е на пациент надвор од возрасните групи на образецот: не се брои никаде.");
    const QString many =
        QStringLiteral(" посети се на пациенти надвор од возрасните групи на образецот: не се бројат никаде.");
    struct Row {
        int visits;
        QString sentence;
    } rows[] = {
        {1, QStringLiteral("1") + one},     {2, QStringLiteral("2") + many},     {5, QStringLiteral("5") + many},
        {11, QStringLiteral("11") + many},  {12, QStringLiteral("12") + many},   {21, QStringLiteral("21") + one},
        {101, QStringLiteral("101") + one}, {111, QStringLiteral("111") + many},
    };
    for (const Row& row : rows) {
        reports::audit::RunAccount account;
        // Both counts get the same number, so one account tests two sentences: the first, about
        // the visits read, and the one about visits outside the age groups.
        account.visitsRead = row.visits;
        account.notCounted.noAgeBand = row.visits;
        const QStringList sentences = app::audit::AccountText::sentences(account);
        EXPECT_TRUE(sentences.contains(row.sentence)) << row.visits << ": " << sentences.join(u'|').toStdString();
        // The ending of the expected sentence tells which number the opening sentence must have:
        // 21 ends with `one` and wants "Прочитана е ", while 11 ends with `many` and wants
        // "Прочитани се ".
        EXPECT_TRUE(sentences.front().startsWith(row.sentence.endsWith(one) ? QStringLiteral("Прочитана е ")
                                                                            : QStringLiteral("Прочитани се ")))
            << sentences.front().toStdString();
    }
}

TEST_F(Translations, PreviewWindowWithItsFindBarAndStatus) {
    app::StandardPreviewDialogs dialogs;
    app::PreviewWindow window(twoForms(), &dialogs);
    window.show();
    // The find bar is opened through its action first, since visibleTexts() passes over hidden
    // parts.
    window.findChild<QAction*>(QStringLiteral("actionFind"))->trigger();
    // The only cell holds "Izve{taj", so this search finds nothing, and what the window says about
    // that is read with the rest.
    window.findNext(QStringLiteral("нема такво"));
    expectMacedonian(window, "preview");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Утврдени заболувања"));
}

// A cell's visits and the data check's records, with their footers, legend and buttons.
TEST_F(Translations, TheListWindows) {
    using namespace std::chrono;
    auto visits = std::make_shared<app::audit::CompactList>(app::audit::VisitLists::additionsList(true));
    reports::audit::Addition addition;
    addition.visitDay = 2024y / 3 / 1;
    addition.personalNumber = "1506994450004";
    addition.kind = "1";
    app::audit::VisitLists::addAddition(*visits, addition, true);
    reports::audit::PeriodCheck check;
    // One record with one problem and 2 visits. The empty texts are columns with no value.
    check.lines.push_back(
        {{reports::audit::Problem::NoSettlementCode}, 2024y / 3 / 1, "1506994450004", "", "", "", "", "", 2, {}});
    const std::pair<const char*, std::shared_ptr<app::audit::CompactList>> lists[] = {
        {"a cell's visits", visits},
        {"the data check", std::make_shared<app::audit::CompactList>(app::audit::VisitLists::checkList(check))}};
    for (const auto& [what, list] : lists) {
        // Made with new because the window deletes itself on closing; a window on the stack would
        // then be destroyed twice. It must not be used after close().
        auto* window = new app::explain::VisitListWindow(QStringLiteral("Проверка"), list, QStringLiteral("list"));
        window->show();
        expectMacedonian(*window, what);
        window->close();
    }
}

TEST_F(Translations, TheRegisterOfFormsMadeItsRecordsAndComparisons) {
    using namespace std::chrono;
    // Days as a Macedonian computer writes them.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Macedonian, QLocale::Macedonia));
    // Puts the locale back when the test is left, also when the ASSERT below leaves it early.
    // Otherwise the tests that follow would run with the Macedonian locale.
    struct Restore {
        QLocale locale;
        ~Restore() { QLocale::setDefault(locale); }
    } restore{before};
    // Declared before the windows, so it is destroyed after them: the folder with the register's
    // file goes only when they are gone.
    QTemporaryDir folder;
    app::registerui::RegisterServices services;
    services.file = std::filesystem::path(folder.path().toStdString()) / "register.sqlite";
    app::registerui::RegisterWindow list(services);
    list.show();
    expectMacedonian(list, "register window");

    // A count cell of the form, as its template names it.
    const reports::forms::FormId form = reports::morbidity::MorbidityForm::Deca;
    // Takes the first count cell that the template offers, rather than a fixed name; later ones
    // are skipped because the name is no longer empty. The filled form and the comparison below
    // both use it.
    std::string count;
    for (const reportdoc::Page& page : app::registerui::formTemplate(form).prepare())
        for (const reportdoc::Cell& cell : page.cells)
            if (count.empty() && reports::audit::isCountCell(form, cell.name))
                count = cell.name;
    ASSERT_FALSE(count.empty());
    reports::forms::FilledForm filled{
        form, {2026y / 7 / 1, 2026y / 9 / 30}, std::nullopt, data::Settlement::Grad, {}, {{count, "3"}}};
    std::vector<app::PreviewItem> items;
    items.push_back(app::registerui::filledPreviewItem(filled));
    app::StandardPreviewDialogs dialogs;
    app::PreviewWindow preview(std::move(items), &dialogs);
    // Done before the window is shown and checked, so that what it adds to the preview is read
    // too.
    app::registerui::furnishPreview(preview, services);
    preview.show();
    expectMacedonian(preview, "preview of a filled form");

    registry::Record record;
    record.filled = filled;
    record.madeAt = "2026-10-15T09:00:00+02:00";
    app::registerui::RecordChangesPanel panel(record, services);
    panel.show();
    expectMacedonian(panel, "what changed since a record");

    registry::Comparison comparison;
    comparison.period = filled.period;
    // The quarter just before the form's own: April to June beside July to September.
    comparison.other = {2026y / 4 / 1, 2026y / 6 / 30};
    comparison.cells = {{count, "30", "3"}};
    app::registerui::ComparisonWindow compared(QStringLiteral("Утврдени заболувања"), filled.form, comparison);
    compared.show();
    expectMacedonian(compared, "a form beside an earlier period");
}

TEST_F(Translations, ExportOptionsDialogs) {
    // The names of the three formats are among the shared words, so a dialog may show them; its
    // other words must be translated.
    for (const app::ExportFormat format : {app::ExportFormat::Pdf, app::ExportFormat::Rtf, app::ExportFormat::Csv}) {
        app::ExportOptionsDialog dialog(format, 13, 1, nullptr);
        dialog.show();
        expectMacedonian(dialog, "export options");
    }
}

TEST_F(Translations, MessageBoxesAndTheirButtons) {
    // Title and text are given in Macedonian here, so what is really tested are the captions of
    // the standard buttons, which come from Qt. The first entry is converted by hand because a
    // braced list needs one type throughout, and a lone Ok is an enum value, not a set of flags.
    for (const QMessageBox::StandardButtons buttons :
         {QMessageBox::StandardButtons(QMessageBox::Ok), QMessageBox::Yes | QMessageBox::No,
          QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Save | QMessageBox::Discard}) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Преглед"), QStringLiteral("Порака"), buttons);
        box.show();
        expectMacedonian(box, "message box");
    }
}

TEST_F(Translations, FileDialogsOfThePreview) {
    app::StandardPreviewDialogs dialogs;
    expectModalMacedonian("save dialog", [&] {
        // Title and filter are already Macedonian, and "x", "pdf" and "izvr" pass as a single
        // letter or shared words. An English word found here is therefore the dialog's own.
        dialogs.saveFileName(nullptr, QStringLiteral("Извоз во PDF"), QDir::tempPath() + QStringLiteral("/x.pdf"),
                             QStringLiteral("PDF-датотеки (*.pdf)"));
    });
    expectModalMacedonian("open dialog", [&] {
        dialogs.openFileName(nullptr, QStringLiteral("Отвори извештај"), QDir::tempPath(),
                             QStringLiteral("Зачувани извештаи (*.izvr)"));
    });
}

TEST_F(Translations, PrintingDialogsAndQuestions) {
    app::StandardPreviewDialogs dialogs;
    QPrinter printer;
    app::PrintChoices choices;
    {
        // Shown without blocking, so it is checked directly; the inner scope destroys it before
        // the modal dialogs below come up.
        app::PageSetupDialog setup(printer, choices, nullptr);
        setup.show();
        expectMacedonian(setup, "page setup");
    }
    // This dialog may name the computer's printers, whose names untranslated() takes out first.
    // Closing it unanswered is enough, as the result is not used.
    expectModalMacedonian("print dialog", [&] { dialogs.setUpPrint(nullptr, printer, 13, 1, choices); });
    expectModalMacedonian("no printer", [&] { dialogs.offerPdfInstead(nullptr); });
    expectModalMacedonian("files that exist",
                          [&] { dialogs.confirmReplace(nullptr, {QStringLiteral("Заболувања_2026.pdf")}); });
    expectModalMacedonian("export all", [&] { dialogs.exportAllChoice(nullptr, QDir::tempPath()); });
}

} // namespace
