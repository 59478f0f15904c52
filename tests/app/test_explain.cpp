#include "app/explain/accountpanel.h"
#include "app/audit/celladdress.h"
#include "app/explain/explainedtables.h"
#include "app/explain/visitlistwindow.h"
#include "app/formtitles.h"
#include "app/main/allsixdialog.h"
#include "app/main/datacheckdialog.h"
#include "app/main/presetbox.h"
#include "app/main/explainedruns.h"
#include "app/main/mainwindow.h"
#include "app/main/runaccounts.h"
#include "app/shared/usermessages.h"
#include "app/preview/pageview.h"
#include "app/preview/reportpreview.h"
#include "data/dberror.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

class Explain : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_explain");
        // Ilievska has left the practice: the forms' lists do not offer her, the data check does.
        demogen::addDoctors(db->owner(), {{"000101", "Petrovska", "Marija", true}, {"000102", "Ilievska", "Ana", false}});
        demogen::addInstitution(db->owner(), "PZU d-r Petrovska", "ul. 1", "Skopje");
        // A man of 29 and a woman of 40 on the last day of the period; the man without a
        // settlement code. Ilievska examined someone whose personal number no insured person has.
        demogen::addPersons(db->owner(), {{"1506994450004", "1994-06-15", "1", "00", "", "000101"},
                                          {"0101984455004", "1984-01-01", "1", "00", "400017", "000101"}});
        demogen::addVisits(db->owner(), {{"1506994450004", "2024-01-10", "A01", "", "1", ""},
                                         {"1506994450004", "2024-02-10", "A01", "", "1", ""},
                                         {"0101984455004", "2024-03-10", "A01", "", "2", ""},
                                         {"0101984455004", "2024-03-11", "Z99", "", "1", ""},
                                         {"9999999000001", "2024-03-20", "J06", "", "1", "000102"}});
        db->finish();
    }
    static void TearDownTestSuite() { db.reset(); }

    static reports::morbidity::MorbidityRequest request() {
        reports::morbidity::MorbidityRequest r;
        r.period = {std::chrono::year(2024) / 1 / 1, std::chrono::year(2024) / 6 / 15};
        return r;
    }

    static inline std::unique_ptr<testsupport::TestDatabase> db;
};

// The visit list window that opens after the call, or none. The windows there before are
// watched through guarded pointers: a closed list deletes itself, and the next one may be
// given the same address.
template <typename Open> app::explain::VisitListWindow* windowOpenedBy(Open open) {
    std::vector<QPointer<QWidget>> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        before.emplace_back(w);
    const auto wasThere = [&](const QWidget* w) {
        return std::any_of(before.begin(), before.end(), [w](const QPointer<QWidget>& b) { return b.data() == w; });
    };
    open();
    app::explain::VisitListWindow* opened = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* list = qobject_cast<app::explain::VisitListWindow*>(w); list && !wasThere(w))
                opened = list;
        }
        return opened != nullptr;
    });
    return opened;
}

TEST_F(Explain, ACellsAddressReadsAsTheFormPrintsItsRowAndColumn) {
    struct Case {
        const char* name;
        app::audit::FormId form;
        const char* cell;
        const char* address; // empty: not a count cell
    };
    // The row labels and band headings are the forms' own (MAC C, shown in Cyrillic).
    const Case cases[] = {
        {"band of a row, male", MorbidityForm::Deca, "memo74", "row 1 A01, 25-34 г., male"},
        {"total of a row, female", MorbidityForm::Deca, "MEMO71", "row 1 A01, Вкупно, female"},
        {"grand total", MorbidityForm::Deca, "v4", "grand total, Вкупно, male"},
        {"a caption", MorbidityForm::Deca, "lekar", ""},
        {"a visits form's count", VisitsForm::PosetaDeca, "vkupno_grad",
         "ГРАД, ПОСЕТИ ВО ОРДИНАЦИЈА, КАЈ ЛЕКАРОТ, ВКУПНО"},
        {"an age group of first visits", VisitsForm::PosetaMladina, "OD7_DO9_SELO",
         "СЕЛО, ПОСЕТИ ВО ОРДИНАЦИЈА, КАЈ ЛЕКАРОТ, ОД ТОА ПРВИ ПРЕМА ВОЗРАСТ, 7 - 9"},
        {"a total of the general form", VisitsForm::PosetaOrdinacija, "memo39",
         "ВКУПНО, ПОСЕТИ, ПОСЕТИ ОД КОЛОНА 5 СПРЕМА КАТЕГ. КОРИСИК НА ЗДРАВ. ЗАШТИТА, Останати"},
        {"a children's band", MorbidityForm::PolDeca, "v9", "grand total, 3-5 мес., female"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::audit::CellAddress::of(c.form, QString::fromLatin1(c.cell)).toStdString(), c.address)
            << c.name;
}

TEST_F(Explain, ACountCellOpensAWindowWithOneLinePerAddition) {
    struct Case {
        const char* name;
        app::audit::FormId form;
        const char* cell;
        std::size_t lines; // the number the form prints in the cell
    };
    const Case cases[] = {
        {"the man's two visits in his band", MorbidityForm::Deca, "memo74", 2},
        {"the row's women", MorbidityForm::Deca, "memo71", 1},
        {"an empty cell", MorbidityForm::Deca, "memo75", 0},
    };
    QWidget parent;
    for (const Case& c : cases) {
        app::explain::VisitListWindow* window = windowOpenedBy([&] {
            app::ExplainedRuns::openCellVisits(c.form, request(), db->params(), QStringLiteral("frxDeca"),
                                               QString::fromLatin1(c.cell), &parent);
        });
        ASSERT_TRUE(window) << c.name;
        EXPECT_EQ(window->shownRows().rows.size(), c.lines) << c.name;
        // The form by its title, the cell by its row and column as printed.
        EXPECT_EQ(window->windowTitle(), std::visit([](auto f) { return app::formTitle(f); }, c.form) +
                                             QStringLiteral(": ") +
                                             app::audit::CellAddress::of(c.form, QString::fromLatin1(c.cell)))
            << c.name;
        window->close();
    }
}

// A read the server holds up (another session keeps the visits locked) shows its progress, and its
// "Cancel" ends it without a list.
TEST_F(Explain, AListsReadShowsItsProgressAndCancelEndsIt) {
    const std::string conninfo = "host=127.0.0.1 port=" + db->port() + " dbname=t_explain user=postgres";
    const std::unique_ptr<PGconn, void (*)(PGconn*)> locker(PQconnectdb(conninfo.c_str()), PQfinish);
    ASSERT_EQ(PQstatus(locker.get()), CONNECTION_OK) << PQerrorMessage(locker.get());
    const auto exec = [&](const char* sql) {
        const std::unique_ptr<PGresult, void (*)(PGresult*)> result(PQexec(locker.get(), sql), PQclear);
        EXPECT_NE(PQresultStatus(result.get()), PGRES_FATAL_ERROR) << PQerrorMessage(locker.get());
    };
    exec("begin");
    exec("lock table pregledi1 in access exclusive mode");

    QWidget parent;
    parent.show();
    app::ExplainedRuns::openCellVisits(MorbidityForm::Deca, request(), db->params(), QStringLiteral("frxDeca"),
                                       QStringLiteral("memo74"), &parent);
    QPointer<QProgressDialog> progress;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            progress = parent.findChild<QProgressDialog*>(QStringLiteral("listProgress"));
            return progress && progress->isVisible();
        },
        10'000));
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_TRUE(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return progress.isNull(); }, 10'000));
    QTest::qWait(200);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<app::explain::VisitListWindow*>(w), nullptr) << "a list after Cancel";
    exec("rollback");
}

TEST_F(Explain, TheDataCheckListsTheRecordsAFormWarnsAboutAndTheExaminationsOfNoInsuredPerson) {
    QWidget parent;
    app::explain::VisitListWindow* window = windowOpenedBy(
        [&] { app::ExplainedRuns::openDataCheck(request().period, std::nullopt, db->params(), &parent); });
    ASSERT_TRUE(window);
    // The man without a settlement code, once, with his visits of the period and his registered
    // doctor; then the examination of a number no insured person has, with the doctor who made it.
    const app::audit::VisitTable shown = window->shownRows();
    ASSERT_EQ(shown.rows.size(), 2u);
    EXPECT_EQ(shown.rows[0][2].toString(), QStringLiteral("1506994450004"));
    EXPECT_EQ(shown.rows[0][4].toString(), QStringLiteral("Петровска Марија (000101)"));
    EXPECT_EQ(shown.rows[0][6].toLongLong(), 2);
    EXPECT_EQ(shown.rows[1][1].toDate(), QDate(2024, 3, 20));
    EXPECT_EQ(shown.rows[1][2].toString(), QStringLiteral("9999999000001"));
    EXPECT_EQ(shown.rows[1][4].toString(), QStringLiteral("Илиевска Ана (000102)"));
    EXPECT_TRUE(shown.rows[1][0].toString().contains(QStringLiteral("no insured person")))
        << shown.rows[1][0].toString().toStdString();
    window->close();
}

TEST_F(Explain, TheAccountPanelShowsEveryFigureAndSentence) {
    reports::audit::RunAccount account;
    account.form = "frxDeca";
    account.morbidity = true;
    account.visitsRead = 4;
    account.visitsCounted = 3;
    account.notCounted.noDiagnosisGroup = 1;
    account.rowsPerVisit = {{1, 1}, {2, 2}};
    account.warnings.noSettlementCode = 2;
    const app::explain::AccountView view = app::explain::ExplainedTables::account(account);
    app::explain::AccountPanel panel(view);
    QStringList texts;
    for (const QLabel* label : panel.findChildren<QLabel*>())
        texts << label->text();
    for (const auto& [caption, number] : view.figures) {
        EXPECT_TRUE(texts.contains(caption)) << caption.toStdString();
        EXPECT_TRUE(texts.contains(number)) << number.toStdString();
    }
    // Two visits in two rows each: the grand total is two higher than the visits counted.
    const auto grandTotal = std::find_if(view.figures.begin(), view.figures.end(),
                                         [](const auto& f) { return f.first.contains(QStringLiteral("Grand")); });
    ASSERT_NE(grandTotal, view.figures.end());
    EXPECT_EQ(grandTotal->second, QStringLiteral("5"));
    ASSERT_FALSE(view.explanations.isEmpty());
    for (const QString& sentence : view.explanations)
        EXPECT_TRUE(texts.contains(sentence)) << sentence.toStdString();

    // As narrow as beside a form on a 1280 x 800 screen: the captions wrap, no two texts overlap
    // and none is cut at the right.
    panel.resize(270, 700);
    panel.show();
    QApplication::processEvents();
    const QList<QLabel*> labels = panel.findChildren<QLabel*>();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QRect a(labels[i]->mapTo(&panel, QPoint()), labels[i]->size());
        EXPECT_LE(a.right(), panel.width()) << labels[i]->text().toStdString();
        EXPECT_GE(a.height(), labels[i]->heightForWidth(a.width())) << labels[i]->text().toStdString();
        for (qsizetype j = i + 1; j < labels.size(); ++j) {
            const QRect b(labels[j]->mapTo(&panel, QPoint()), labels[j]->size());
            EXPECT_FALSE(a.intersects(b)) << labels[i]->text().toStdString() << " / " << labels[j]->text().toStdString();
        }
    }
}

// The texts of a widget's labels, joined.
QString labelTexts(const QWidget& widget) {
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts << label->text();
    return texts.join(u'|');
}

TEST_F(Explain, AnAccountThatCannotBeReadOrDisagreesWithTheFormSaysSoInThePanel) {
    auto failing = std::make_shared<app::RunAccounts>(
        db->params(),
        [](app::RunContext&) -> app::RunResult {
            throw data::DbError("server closed the connection unexpectedly", "08006");
        },
        std::vector<reports::CellTexts>{});
    app::PendingAccountPanel failed(failing, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.findChild<QLabel*>(QStringLiteral("accountFailure")) != nullptr; }));
    EXPECT_TRUE(labelTexts(failed).contains(QStringLiteral("could not be read"))) << labelTexts(failed).toStdString();

    // The read for the account fills the form otherwise than it is shown: a visit came in between.
    const reports::CellTexts shown = {{"v4", "3"}};
    for (const char* read : {"3", "4"}) {
        auto accounts = std::make_shared<app::RunAccounts>(
            db->params(),
            [read](app::RunContext&) {
                app::RunResult result;
                result.forms.push_back({MorbidityForm::Deca, {{"v4", read}}, reports::audit::RunAccount{}});
                return result;
            },
            std::vector<reports::CellTexts>{shown});
        app::PendingAccountPanel panel(accounts, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.findChild<QWidget*>(QStringLiteral("accountPanel")) != nullptr; }));
        EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("accountStale")) != nullptr, std::string(read) != "3") << read;
    }
}

class NoMessages : public app::UserMessages {
public:
    void information(const QString& text) override { ADD_FAILURE() << text.toStdString(); }
    void error(const QString& text, const QString&) override { ADD_FAILURE() << text.toStdString(); }
    bool question(const QString& text) override {
        ADD_FAILURE() << text.toStdString();
        return false;
    }
};

// Keeps the items the main window hands to the preview.
class KeptPreview : public app::ReportPreview {
public:
    void show(QWidget*, std::vector<app::PreviewItem> shown) override { items = std::move(shown); }
    std::vector<app::PreviewItem> items;
};

TEST_F(Explain, TheMainWindowsRunsExplainTheirCellsAndItChecksAPeriod) {
    namespace fs = std::filesystem;
    const izv::test::TempFolder temp("izvestai-explain-test");
    const fs::path folder = temp.path();
    const fs::path ini = folder / "izvestai.ini";
    std::ofstream(ini) << "[server]\nIP=127.0.0.1\nport=" << db->port() << "\ndatabase=t_explain\n";
    NoMessages messages;
    KeptPreview preview;
    // Today 10 April 2024: the panels' period runs from 10 January, the check's from 1 January
    // (the previous quarter).
    std::function<void(app::DataCheckDialog&)> onCheck;
    app::MainWindow window(ini,
                           app::MainWindowServices{&messages, &preview, [] { return std::chrono::year(2024) / 4 / 10; },
                                                   QString::fromStdString((folder / "settings.ini").string()),
                                                   [](app::AllSixDialog& dialog) {
                                                       dialog.doctorBox()->setCurrentIndex(0);
                                                       dialog.accept();
                                                   },
                                                   {},
                                                   {},
                                                   [&](app::DataCheckDialog& dialog) { onCheck(dialog); }});
    window.show();
    window.findChild<QCheckBox*>(QStringLiteral("lekari"))->click();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnIzvestaj")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.items.empty(); }));

    app::PreviewItem& item = preview.items.front();
    ASSERT_TRUE(item.makeSidePanel);
    QWidget holder;
    QWidget* panel = item.makeSidePanel(&holder);
    ASSERT_TRUE(panel);
    // The form came from the run that only counts; the panel reads the account once it is made.
    // Four visits read; the Z99 visit is in no row of the form.
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelTexts(*panel).contains(QStringLiteral("4 visits of kind of service 1 or 2")); }))
        << labelTexts(*panel).toStdString();
    // The read for the account fills the form as the run that only counts did.
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("accountStale")), nullptr);

    // The headings of the age columns tell the ages they take, on the page as the preview shows it.
    ASSERT_TRUE(item.cellTip);
    const QString tip = QStringLiteral("“25-34 г.” counts patients aged 24 to 33 year(s) (288 to 407 months) on the "
                                       "period's last day.");
    EXPECT_EQ(item.cellTip(QStringLiteral("HeadBand8")), tip);
    EXPECT_EQ(item.cellTip(QStringLiteral("memo74")), QString());
    {
        const std::vector<reportdoc::Page> pages = item.document.prepare();
        app::PageView view;
        view.setPage(&pages.front());
        view.setCellTips(item.cellTip);
        view.resize(view.sizeHint());
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        const auto cell = std::find_if(pages.front().cells.begin(), pages.front().cells.end(),
                                       [](const reportdoc::Cell& c) { return c.name == "HeadBand8"; });
        ASSERT_NE(cell, pages.front().cells.end());
        const QPoint at = view.cellRect(*cell).center().toPoint();
        QHelpEvent help(QEvent::ToolTip, at, view.mapToGlobal(at));
        QApplication::sendEvent(&view, &help);
        EXPECT_EQ(QToolTip::text(), tip);
    }

    ASSERT_TRUE(item.onCellActivated);
    app::explain::VisitListWindow* visits = windowOpenedBy([&] { item.onCellActivated(QStringLiteral("memo74")); });
    ASSERT_TRUE(visits);
    EXPECT_EQ(visits->shownRows().rows.size(), 2u);
    visits->close();

    // The six forms of one period: one read of their accounts, each panel showing its own form's
    // (a morbidity form's account has the grand total, a visits form's has none).
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnSiteSest")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.items.size() == 6; }));
    std::vector<QWidget*> panels;
    for (app::PreviewItem& six : preview.items)
        panels.push_back(six.makeSidePanel(&holder));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::all_of(panels.begin(), panels.end(),
                           [](QWidget* p) { return labelTexts(*p).contains(QStringLiteral("were read for the period")); });
    }));
    for (std::size_t i = 0; i < panels.size(); ++i) {
        EXPECT_EQ(labelTexts(*panels[i]).contains(QStringLiteral("Grand")), i < 3) << "form " << i;
        EXPECT_EQ(panels[i]->findChild<QLabel*>(QStringLiteral("accountStale")), nullptr) << "form " << i;
    }

    // The data check asks for its own choices: the period and every doctor, by name and code,
    // the one who has left too; its button says what it does. Ilievska's check lists the
    // examination she made of a number no insured person has.
    QStringList offered;
    onCheck = [&](app::DataCheckDialog& dialog) {
        EXPECT_EQ(dialog.periodFields().presets()->preset(), app::PeriodPreset::PreviousQuarter);
        EXPECT_EQ(dialog.period().from, std::chrono::year(2024) / 1 / 1);
        for (int i = 0; i < dialog.doctorBox()->count(); ++i)
            offered << dialog.doctorBox()->itemText(i);
        EXPECT_EQ(dialog.checkButton()->text(), QStringLiteral("Check"));
        // Nothing of the six forms: no settlement to choose.
        EXPECT_TRUE(dialog.findChildren<QRadioButton*>().isEmpty());
        dialog.doctorBox()->setCurrentIndex(dialog.doctorBox()->findText(QStringLiteral("Илиевска"), Qt::MatchStartsWith));
        QTest::mouseClick(dialog.checkButton(), Qt::LeftButton);
    };
    app::explain::VisitListWindow* check = windowOpenedBy(
        [&] { QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnProverka")), Qt::LeftButton); });
    ASSERT_TRUE(check);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Every doctor's patients"),
                                    QStringLiteral("Илиевска Ана (000102), no longer active"),
                                    QStringLiteral("Петровска Марија (000101)")}));
    ASSERT_EQ(check->shownRows().rows.size(), 1u);
    EXPECT_EQ(check->shownRows().rows[0][2].toString(), QStringLiteral("9999999000001"));
    EXPECT_TRUE(check->windowTitle().contains(QStringLiteral("Илиевска Ана (000102)")))
        << check->windowTitle().toStdString();
    check->close();

    // The check remembers its doctor; every doctor's check lists the man's record too.
    onCheck = [&](app::DataCheckDialog& dialog) {
        EXPECT_EQ(dialog.doctor().value_or(data::Doctor{}).lekar_s, "000102");
        dialog.doctorBox()->setCurrentIndex(0);
        dialog.accept();
    };
    check = windowOpenedBy(
        [&] { QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnProverka")), Qt::LeftButton); });
    ASSERT_TRUE(check);
    EXPECT_EQ(check->shownRows().rows.size(), 2u);
    check->close();
}

} // namespace
