// The register of forms made in the window, against a practice on a cluster of its own: forms of a
// preview recorded as handed in (and refused when the database now gives other numbers), exports
// added to their records, the register's window listing and narrowing the records and opening one
// with the server stopped, what changed since a record, and a form beside an earlier period.
#include "app/audit/accounttext.h"
#include "app/audit/celladdress.h"
#include "app/formtitles.h"
#include "app/explain/accountpanel.h"
#include "app/records/recordtexts.h"
#include "app/shared/dates.h"
#include "app/preview/pageview.h"
#include "app/preview/previewdialogs.h"
#include "app/preview/previewwindow.h"
#include "app/language.h"
#include "app/register/backgroundread.h"
#include "app/register/comparisonwindow.h"
#include "app/register/filledpreview.h"
#include "app/register/previewrecording.h"
#include "app/register/recordchangespanel.h"
#include "app/register/registerwindow.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"
#include "register/formregister.h"
#include "register/recording.h"
#include "reports/audit/celldrill.h"
#include "tests/support/testdatabase.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QTranslator>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <map>
#include <set>
#include <memory>

namespace {

using namespace std::chrono;
using app::PreviewWindow;
using reports::forms::FilledForm;
using reports::forms::FormId;
using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

constexpr year_month_day Today = 2026y / 12 / 15;


// Exports into the file the test names; every other dialog is declined.
class ExportDialogs : public app::PreviewDialogs {
public:
    bool hasPrinter() override { return false; }
    bool offerPdfInstead(QWidget*) override { return false; }
    bool setUpPrint(QWidget*, QPrinter&, int, int, app::PrintChoices&) override { return false; }
    void setUpPage(QWidget*, QPrinter&, app::PrintChoices&) override {}
    std::optional<app::ExportOptions> exportOptions(QWidget*, app::ExportFormat, int pages, int) override {
        return app::ExportOptions{1, pages, reportdoc::CsvEncoding::Utf8WithBom};
    }
    std::optional<app::ExportAllChoice> exportAllChoice(QWidget*, const QString&) override { return exportAll; }
    bool confirmReplace(QWidget*, const QStringList&) override { return true; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return saveAs; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    void failure(QWidget*, const QString& text) override { failures.push_back(text); }
    bool openExternally(const QString&) override { return true; }

    QString saveAs;
    std::optional<app::ExportAllChoice> exportAll;
    std::vector<QString> failures;
};

class RegisterWindows : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_registerui");
        demogen::DemoSettings settings;
        settings.persons = 300;
        settings.visits = 6000;
        settings.years = 2;
        demogen::fillPractice(db->owner(), settings);
        db->finish();
        connection = std::make_unique<data::Connection>();
        connection->open(db->params());
        doctors = data::loadDoctors(*connection, catalogue.qLekar);
        institution = data::loadInstitution(*connection, catalogue.qPZU);
    }
    static void TearDownTestSuite() {
        connection.reset();
        db.reset();
    }
    void SetUp() override {
        services.file = std::filesystem::path(folder.path().toStdString()) / "register.sqlite";
        services.params = db->params();
        services.today = [] { return Today; };
        services.ask = [this](QWidget*, const QString& text) {
            questions.push_back(text);
            return answer;
        };
        services.fail = [this](QWidget*, const QString& text, const QString&) { failures.push_back(text); };
        services.openCellVisits = [this](const FormId& form, const reports::morbidity::MorbidityRequest& request,
                                         const QString&, const QString& cell, QWidget*) {
            visitsAsked.push_back({form, request, cell});
        };
    }
    // A test that fails with the server stopped leaves it running for the next.
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            delete window;
        testsupport::clusterServer("start");
    }

    static void change(const std::string& sql) {
        PGresult* result = PQexec(db->owner(), sql.c_str());
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        const std::string message = PQresultErrorMessage(result);
        PQclear(result);
        ASSERT_TRUE(ok) << sql << ": " << message;
    }

    // The forms as the window's runs fill them: one form, or the six of the period.
    static std::vector<registry::RecordedForm> made(registry::RecordedRunKind kind, const FormId& form,
                                                    const reports::morbidity::MorbidityRequest& request) {
        return registry::runRecorded(kind, form, request, *connection, catalogue, institution, Today, app::formDate);
    }

    static std::unique_ptr<PreviewWindow> preview(const std::vector<registry::RecordedForm>& forms,
                                                  app::PreviewDialogs* dialogs) {
        std::vector<app::PreviewItem> items;
        for (const registry::RecordedForm& f : forms)
            items.push_back(app::registerui::filledPreviewItem(f.filled));
        return std::make_unique<PreviewWindow>(std::move(items), dialogs);
    }

    static QAction* action(const QWidget& window, const char* name) {
        return window.findChild<QAction*>(QString::fromLatin1(name));
    }

    // The form recorded as made on 15 October 2026, 09:00; its record's number.
    std::int64_t recorded(const registry::RecordedForm& form) const {
        registry::Record record;
        record.filled = form.filled;
        record.visits = form.visits;
        record.madeAt = "2026-10-15T09:00:00+02:00";
        return registry::FormRegister(services.file, registry::FormRegister::Access::Write).add(record);
    }

    std::vector<registry::Record> listed() const {
        return registry::FormRegister(services.file, registry::FormRegister::Access::Read).list();
    }

    struct VisitsAsked {
        FormId form;
        reports::morbidity::MorbidityRequest request;
        QString cell;
    };

    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline std::unique_ptr<data::Connection> connection;
    static inline data::QueryCatalogue catalogue;
    static inline std::vector<data::Doctor> doctors;
    static inline data::Institution institution;
    static inline const data::Period quarter{2026y / 7 / 1, 2026y / 9 / 30};

    QTemporaryDir folder;
    app::registerui::RegisterServices services;
    bool answer = false;
    std::vector<QString> questions;
    std::vector<QString> failures;
    std::vector<VisitsAsked> visitsAsked;
};

TEST_F(RegisterWindows, RecordedFormsKeepTheirExportsAndTheRegisterListsAndNarrowsThem) {
    struct Case {
        const char* name;
        registry::RecordedRunKind kind;
        FormId form;
        reports::morbidity::MorbidityRequest request;
        const char* records; // as the preview's status names them: six in a row as a range
    };
    const std::vector<Case> cases = {
        {"one doctor's children's morbidity, urban", registry::RecordedRunKind::OneForm, MorbidityForm::PolDeca,
         {doctors.front(), data::Settlement::Grad, quarter}, "1"},
        {"all six forms of a month", registry::RecordedRunKind::AllSix, MorbidityForm::Deca,
         {std::nullopt, data::Settlement::GradSelo, {2026y / 10 / 1, 2026y / 10 / 31}}, "2–7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<registry::RecordedForm> forms = made(c.kind, c.form, c.request);
        ExportDialogs dialogs;
        const auto window = preview(forms, &dialogs);
        app::registerui::furnishPreview(*window, services);
        auto* recording = window->findChild<app::registerui::PreviewRecording*>();
        ASSERT_TRUE(recording);

        // An export before the form is recorded is added to its record when it is recorded.
        dialogs.saveAs = folder.filePath(QStringLiteral("before.pdf"));
        ASSERT_TRUE(window->exportDocument(app::ExportFormat::Pdf));
        action(*window, "actionRecord")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return recording->record(window->documentCount() - 1).has_value(); },
                                    120'000));
        EXPECT_FALSE(action(*window, "actionRecord")->isEnabled());
        EXPECT_TRUE(failures.empty() && questions.empty());
        EXPECT_TRUE(window->status().contains(QStringLiteral("record(s) %1)").arg(QString::fromUtf8(c.records))))
            << window->status().toStdString();

        window->setCurrentDocument(window->documentCount() - 1);
        dialogs.saveAs = folder.filePath(QStringLiteral("handed-in.csv"));
        ASSERT_TRUE(window->exportDocument(app::ExportFormat::Csv));
        if (window->documentCount() > 1) {
            dialogs.exportAll = app::ExportAllChoice{app::ExportFormat::Rtf, folder.filePath(QStringLiteral("all"))};
            QDir().mkpath(dialogs.exportAll->folder);
            ASSERT_TRUE(window->exportAll());
        }

        const registry::FormRegister reg(services.file, registry::FormRegister::Access::Read);
        for (int d = 0; d < window->documentCount(); ++d) {
            const std::optional<registry::Record> record = reg.record(*recording->record(d));
            ASSERT_TRUE(record);
            EXPECT_EQ(record->filled.cells, forms[static_cast<std::size_t>(d)].filled.cells);
            EXPECT_EQ(record->visits, forms[static_cast<std::size_t>(d)].visits);
            std::vector<std::string> kinds;
            for (const registry::ExportEntry& e : record->exports)
                kinds.push_back(e.kind);
            const bool last = d == window->documentCount() - 1;
            std::vector<std::string> expected;
            if (d == 0)
                expected.push_back("pdf");
            if (last)
                expected.push_back("csv");
            if (window->documentCount() > 1)
                expected.push_back("rtf");
            EXPECT_EQ(kinds, expected) << "document " << d;
            if (last) {
                EXPECT_EQ(QString::fromStdString(record->exports[d == 0 ? 1 : 0].path),
                          QFileInfo(folder.filePath(QStringLiteral("handed-in.csv"))).absoluteFilePath());
            }
        }
    }

    // Newest first: the six forms of October, then the children's form of the quarter.
    app::registerui::RegisterWindow list(services);
    const std::vector<registry::Record> records = listed();
    ASSERT_EQ(records.size(), 7u);
    std::vector<std::int64_t> all;
    for (const registry::Record& r : records)
        all.push_back(r.id);
    EXPECT_EQ(list.shownRecords(), all);
    // The last of the six was exported alone and with the others.
    EXPECT_EQ(list.table()->item(0, 5)->text(), QStringLiteral("2"));

    list.formFilter()->setCurrentIndex(list.formFilter()->findData(QStringLiteral("morbidity-children")));
    EXPECT_EQ(list.shownRecords().size(), 2u);
    list.periodFilter()->setCurrentIndex(list.periodFilter()->findData(QStringLiteral("2026-07-01/2026-09-30")));
    ASSERT_EQ(list.shownRecords().size(), 1u);
    EXPECT_EQ(list.shownRecords().front(), records.back().id);
    EXPECT_EQ(list.table()->item(0, 3)->text().isEmpty(), false); // the settlement of a morbidity form
    list.formFilter()->setCurrentIndex(0);
    EXPECT_EQ(list.shownRecords(), std::vector<std::int64_t>{records.back().id});
}

TEST_F(RegisterWindows, AFormWhoseDataChangedSinceItWasMadeIsNotRecordedAndTheNewFormIsOffered) {
    const reports::morbidity::MorbidityRequest request{std::nullopt, data::Settlement::GradSelo, quarter};
    std::vector<registry::RecordedForm> forms = made(registry::RecordedRunKind::OneForm, MorbidityForm::Deca, request);
    // The form as it was shown: one count differs from what the database gives now.
    for (reports::CellText& cell : forms.front().filled.cells)
        if (reports::audit::isCountCell(MorbidityForm::Deca, cell.name) && cell.text != "-") {
            cell.text = std::to_string(std::stoi(cell.text) + 1);
            break;
        }
    ExportDialogs dialogs;
    const auto window = preview(forms, &dialogs);
    app::registerui::furnishPreview(*window, services);
    auto* recording = window->findChild<app::registerui::PreviewRecording*>();
    answer = true;
    QSignalSpy differ(recording, &app::registerui::PreviewRecording::formsDiffer);
    action(*window, "actionRecord")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !differ.isEmpty(); }, 120'000));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_FALSE(recording->record(0));
    EXPECT_TRUE(listed().empty());
    // The form as it is now, in a preview over the first, which may record it: with the account
    // of its run beside the pages and its files named as the first preview names them.
    const auto shownNow = window->findChildren<PreviewWindow*>();
    ASSERT_EQ(shownNow.size(), 1);
    EXPECT_NE(shownNow.front()->filled(0)->cells, forms.front().filled.cells);
    EXPECT_TRUE(action(*shownNow.front(), "actionRecord")->isEnabled());
    EXPECT_TRUE(shownNow.front()->findChild<app::explain::AccountPanel*>());
    const QString fileName = QFileInfo(shownNow.front()->suggestedPath(QStringLiteral("pdf"))).fileName();
    EXPECT_EQ(fileName, QFileInfo(window->suggestedPath(QStringLiteral("pdf"))).fileName());
    EXPECT_TRUE(fileName.startsWith(app::formTitle(MorbidityForm::Deca))) << fileName.toStdString();
    EXPECT_TRUE(fileName.endsWith(app::records::RecordTexts::tr("all doctors") +
                                  QStringLiteral(" 01.07.2026-30.09.2026.pdf")))
        << fileName.toStdString();
}

// A read that ends before its progress window's delay has passed (the bar still at its start)
// asks its question with nothing over it: the progress window does not come up late.
TEST_F(RegisterWindows, AReadThatEndsSoonAsksItsQuestionWithNothingOverIt) {
    QWidget window;
    window.show();
    services.ask = nullptr; // the program's own question box
    app::RunJob job = [](app::RunContext& context) {
        // Early in a long read.
        context.addEstimate(1'000'000);
        context.connection().addRowsRead(10);
        return app::RunResult{};
    };
    bool answered = false;
    ASSERT_TRUE(app::registerui::BackgroundRead::start(services, std::move(job), &window, QStringLiteral("Reading"), [&] {
        answered = services.question(&window, QStringLiteral("Show the form as it is now?"));
    }));
    // The question is answered once it has stood well past the progress window's delay.
    std::string onTop; // the class of the window on top while the question stood
    bool progressShown = false;
    QElapsedTimer standing;
    QTimer answerer;
    answerer.setInterval(50);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = window.findChild<QMessageBox*>();
        if (!box || !box->isVisible())
            return;
        if (!standing.isValid())
            standing.start();
        for (const QProgressDialog* progress : window.findChildren<QProgressDialog*>())
            progressShown = progressShown || progress->isVisible();
        if (standing.elapsed() < 1000)
            return;
        if (const QWidget* top = QApplication::activeModalWidget())
            onTop = top->metaObject()->className();
        answerer.stop();
        box->button(QMessageBox::Yes)->click();
    });
    answerer.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 60'000));
    EXPECT_EQ(onTop, "QMessageBox");
    EXPECT_FALSE(progressShown);
}

TEST_F(RegisterWindows, WhatChangedSinceMarksTheChangedCellsAndOpensTheVisitsBehindThem) {
    const reports::morbidity::MorbidityRequest request{std::nullopt, data::Settlement::GradSelo, quarter};
    const std::int64_t id = recorded(made(registry::RecordedRunKind::OneForm, MorbidityForm::Deca, request).front());
    // Two first visits of the quarter re-diagnosed to a diagnosis of another row; put back after.
    const std::string chosen = "(select red_br from pregledi1 where data between '2026-07-01' and '2026-09-30' "
                               "and vidnausluga in ('1', '2') and s_dija <> 'J06' order by red_br limit 2)";
    change("create temporary table kept as select red_br, s_dija from pregledi1 where red_br in " + chosen);
    change("update pregledi1 set s_dija = 'J06' where red_br in (select red_br from kept)");
    struct PutBack {
        ~PutBack() {
            change("update pregledi1 p set s_dija = k.s_dija from kept k where p.red_br = k.red_br");
            change("drop table kept");
        }
    } putBack;

    app::registerui::RegisterWindow list(services);
    PreviewWindow* opened = list.openRecord(id);
    ASSERT_TRUE(opened);
    auto* panel = opened->findChild<app::registerui::RecordChangesPanel*>();
    QSignalSpy shown(panel, &app::registerui::RecordChangesPanel::changesShown);
    QTest::mouseClick(panel->changesButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 120'000));
    ASSERT_TRUE(failures.empty()) << failures.front().toStdString();

    const registry::RecordDiff& diff = *panel->diff();
    ASSERT_FALSE(diff.cells.empty());
    EXPECT_EQ(diff.visits.changed.size(), 2u);
    // Every changed cell, and only those, is marked on the pages.
    std::set<std::string> changed;
    for (const registry::CellChange& c : diff.cells)
        changed.insert(QString::fromStdString(c.cell).toLower().toStdString());
    std::set<std::string> marked;
    for (int p = 1; p <= opened->pageCount(); ++p) {
        opened->goToPage(p);
        for (const reportdoc::Cell& cell : opened->pages()[static_cast<std::size_t>(p - 1)].cells)
            if (opened->view().isHighlighted(cell))
                marked.insert(QString::fromLatin1(cell.name).toLower().toStdString());
    }
    EXPECT_EQ(marked, changed);
    // One sentence a changed cell, then the visits'; the visits behind a chosen cell, read now.
    EXPECT_EQ(static_cast<std::size_t>(panel->sentences()->count()), diff.cells.size() + 1);
    EXPECT_FALSE(panel->visitsButton()->isEnabled());
    panel->sentences()->setCurrentRow(0);
    ASSERT_TRUE(panel->visitsButton()->isEnabled());
    QTest::mouseClick(panel->visitsButton(), Qt::LeftButton);
    ASSERT_EQ(visitsAsked.size(), 1u);
    EXPECT_EQ(visitsAsked.front().cell, QString::fromStdString(diff.cells.front().cell));
    EXPECT_EQ(visitsAsked.front().request.period.from, quarter.from);
    EXPECT_EQ(visitsAsked.front().request.period.to, quarter.to);
    EXPECT_EQ(visitsAsked.front().form, FormId{MorbidityForm::Deca});
}

TEST_F(RegisterWindows, AFormBesideThePreviousPeriodShowsBothCountsAndMarksTheChangesBeyondTheThreshold) {
    const reports::morbidity::MorbidityRequest request{std::nullopt, data::Settlement::GradSelo, quarter};
    std::vector<registry::RecordedForm> forms = made(registry::RecordedRunKind::OneForm,
                                                     VisitsForm::PosetaOrdinacija, request);
    const std::vector<registry::RecordedForm> before =
        made(registry::RecordedRunKind::OneForm, VisitsForm::PosetaOrdinacija,
             {std::nullopt, data::Settlement::GradSelo, {2026y / 4 / 1, 2026y / 6 / 30}});
    // The form as it was handed in, two visits more in its total than today's data gives: it is
    // compared as shown, not counted again.
    for (reports::CellText& c : forms.front().filled.cells) {
        if (c.name == "vkupno_grad")
            c.text = std::to_string(registry::printedCount(c.text).value_or(0) + 2);
    }
    ExportDialogs dialogs;
    const auto window = preview(forms, &dialogs);
    app::registerui::furnishPreview(*window, services);
    action(*window, "actionComparePrevious")->trigger();
    app::registerui::ComparisonWindow* comparison = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (comparison = window->findChild<app::registerui::ComparisonWindow*>()) != nullptr; }, 120'000));

    // Each count cell: now as the preview shows it, then as a run of the previous quarter fills it.
    std::map<std::string, std::string> nowCells;
    std::map<std::string, std::string> thenCells;
    for (const reports::CellText& c : forms.front().filled.cells)
        nowCells[c.name] = c.text;
    for (const reports::CellText& c : before.front().filled.cells)
        thenCells[c.name] = c.text;
    QTableWidget* table = comparison->table();
    ASSERT_GT(table->rowCount(), 10);
    ASSERT_TRUE(std::any_of(forms.front().filled.cells.begin(), forms.front().filled.cells.end(),
                            [](const reports::CellText& c) { return c.name == "vkupno_grad"; }));
    QStringList expectedMarks;
    bool seenChanged = false;
    for (int row = 0; row < table->rowCount(); ++row) {
        // The cell as the form prints it, its name only behind it.
        const QTableWidgetItem* place = table->item(row, 0);
        const std::string cell =
            place->data(app::registerui::ComparisonWindow::CellNameRole).toString().toStdString();
        EXPECT_TRUE(reports::audit::isCountCell(VisitsForm::PosetaOrdinacija, cell)) << cell;
        EXPECT_NE(place->text().toStdString(), cell);
        EXPECT_EQ(place->toolTip().toStdString(), cell);
        EXPECT_EQ(table->item(row, 1)->text().toStdString(), nowCells[cell]) << cell;
        seenChanged = seenChanged || cell == "vkupno_grad";
        EXPECT_EQ(table->item(row, 2)->text().toStdString(), thenCells[cell]) << cell;
        if (registry::markedChange(thenCells[cell], nowCells[cell], 1.1, 1))
            expectedMarks << QString::fromStdString(cell);
    }
    EXPECT_TRUE(seenChanged);
    // A lower threshold marks more; only the marked rows stay when asked.
    const QStringList byDefault = comparison->markedCells();
    comparison->factorBox()->setValue(1.1);
    comparison->minimumBox()->setValue(1);
    EXPECT_EQ(comparison->markedCells(), expectedMarks);
    EXPECT_GE(expectedMarks.size(), byDefault.size());
    // A marked row shows its cell whole in bold: the columns were sized for it.
    const QAbstractItemView* view = table;
    for (int column = 1; column < table->columnCount(); ++column)
        EXPECT_GE(table->columnWidth(column), view->sizeHintForColumn(column)) << column;
    comparison->onlyMarkedBox()->setChecked(true);
    int visible = 0;
    for (int row = 0; row < table->rowCount(); ++row)
        visible += table->isRowHidden(row) ? 0 : 1;
    EXPECT_EQ(visible, expectedMarks.size());
    // A fraction with the Macedonian decimal sign, the program's language here; Esc closes the window.
    ASSERT_EQ(app::programLanguage(), app::Language::Macedonian);
    EXPECT_EQ(comparison->factorBox()->text(), QStringLiteral("× 1,1"));
    comparison->activateWindow();
    QTest::keyClick(comparison, Qt::Key_Escape);
    EXPECT_FALSE(comparison->isVisible());
}

// A chapter's subtotal is named as the form prints it: the caption in the forms' Cyrillic, the
// Roman numeral in Latin letters (a Cyrillic reading of "IV" would be "ИВ", of "X" "Џ").
TEST(WhatChangedSentences, AChapterSubtotalKeepsItsRomanNumeral) {
    using reports::morbidity::MorbidityForm;
    const struct {
        MorbidityForm form;
        std::vector<const char*> numerals; // as each form prints them, chapter by chapter
    } cases[] = {
        {MorbidityForm::Deca, {"I",   "II",  "III",  "IV",  "V",    "VI", "VII", "VIII", "IX",  "X",
                               "XI",  "XII", "XIII", "XIV", "XV",   "XVII", "XVIII", "XIX", "XX", "XXI"}},
        // The school form prints chapter 5 as a second "IV".
        {MorbidityForm::Mladina, {"I",   "II",  "III",  "IV",  "IV",    "VI",  "VII", "VIII", "IX", "X",
                                  "XI",  "XII", "XIII", "XIV", "XV", "XVII", "XVIII", "XIX",  "XX", "XXI"}},
        {MorbidityForm::PolDeca, {"I",   "II",  "III",  "IV",  "V",   "VI",  "VII", "VIII", "IX", "X",
                                  "XI",  "XII", "XIII", "XIV", "XVI", "XVII", "XVIII", "XIX", "XX", "XXI"}},
    };
    for (const auto& c : cases) {
        const reports::morbidity::DiagnosisGroupTable& table = reports::morbidity::groupTable(c.form);
        ASSERT_EQ(table.chapters.size(), c.numerals.size());
        for (std::size_t chapter = 0; chapter < c.numerals.size(); ++chapter) {
            const QString cell = QStringLiteral("s%1%2").arg(QLatin1String(table.chapters[chapter].tag)).arg(5);
            const QString expected = QStringLiteral("СУБТОТАЛ - ГЛАВА %1 (").arg(QLatin1String(c.numerals[chapter]));
            EXPECT_TRUE(app::audit::CellAddress::of(c.form, cell).startsWith(expected))
                << c.numerals[chapter] << ": " << app::audit::CellAddress::of(c.form, cell).toStdString();
        }
    }
}

// The visits behind a changed cell, counted: new in the period (entered since, or their day moved
// into it), and, when nothing was added, how many left the cell.
TEST(WhatChangedSentences, TheVisitsBehindAChangeAreCounted) {
    // In the user's language, as the program installs it.
    QTranslator program;
    ASSERT_TRUE(program.load(QStringLiteral(":/translations/izvestai_mk.qm")));
    QCoreApplication::installTranslator(&program);
    registry::Record record;
    record.filled.form = MorbidityForm::Deca;
    record.madeAt = "2026-12-15T09:00:00+01:00";
    const struct {
        const char* name;
        registry::CellChange change;
        const char* behind;
    } cases[] = {
        {"a visit moved into the period", {"memo74", "2", "3", 1, 0}, "1 посета нова во периодот"},
        {"two visits new, one changed", {"memo74", "2", "5", 2, 1}, "2 посети нови во периодот, 1 посета изменета"},
        {"a visit gone", {"memo74", "75", "74", 0, 0}, "1 посета избришана или изменета оттогаш"},
        {"three visits gone to none", {"memo74", "3", "-", 0, 0}, "3 посети избришани или изменети оттогаш"},
    };
    for (const auto& c : cases) {
        const QString sentence = app::records::RecordTexts::cellSentence(record, c.change);
        EXPECT_TRUE(sentence.endsWith(QStringLiteral(" — ") + QString::fromUtf8(c.behind)))
            << c.name << ": " << sentence.toStdString();
    }
    QCoreApplication::removeTranslator(&program);
}

// Last: the suite's own connections do not outlive the server's stop.
TEST_F(RegisterWindows, ARecordOpensFromTheRegisterAloneWithTheServerStopped) {
    const reports::morbidity::MorbidityRequest request{doctors.back(), data::Settlement::Selo, quarter};
    const std::vector<registry::RecordedForm> forms = made(registry::RecordedRunKind::OneForm, MorbidityForm::Mladina,
                                                           request);
    const std::int64_t id = recorded(forms.front());
    testsupport::clusterServer("halt");
    app::registerui::RegisterWindow list(services);
    ASSERT_EQ(list.shownRecords(), std::vector<std::int64_t>{id});
    PreviewWindow* opened = list.openChosen();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->title().contains(QString::fromStdString(app::formDate(2026y / 10 / 15)) + QStringLiteral(" 09:00")));
    // The pages show every cell as recorded.
    std::map<std::string, std::string> shown;
    for (const reportdoc::Page& page : opened->pages())
        for (const reportdoc::Cell& cell : page.cells)
            shown[QString::fromLatin1(cell.name).toLower().toStdString()] = cell.text;
    const auto expected = app::registerui::filledPreviewItem(forms.front().filled).document.prepare();
    std::map<std::string, std::string> recorded;
    for (const reportdoc::Page& page : expected)
        for (const reportdoc::Cell& cell : page.cells)
            recorded[QString::fromLatin1(cell.name).toLower().toStdString()] = cell.text;
    EXPECT_EQ(shown, recorded);
    EXPECT_FALSE(action(*opened, "actionRecord")->isVisible());

    // What changed cannot be found without the server: said so, nothing marked.
    auto* panel = opened->findChild<app::registerui::RecordChangesPanel*>();
    ASSERT_TRUE(panel);
    QTest::mouseClick(panel->changesButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.empty(); }, 60'000));
    EXPECT_FALSE(panel->diff());
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->changesButton()->isEnabled(); }, 10'000));
}

} // namespace
