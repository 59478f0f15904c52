// Every window the user's guide shows opens whole on a small laptop's screen, its frame included,
// in the program's own language. The test runs once for each screen (IZV_TEST_SCREEN, "1366x768"
// or "1280x720", is the size the offscreen platform's configuration gives it) and prints where
// each window stands.
#include "app/audit/compactlist.h"
#include "app/audit/visitlists.h"
#include "app/explain/visitlistwindow.h"
#include "app/language.h"
#include "app/main/allsixdialog.h"
#include "app/main/datacheckdialog.h"
#include "app/main/mainwindow.h"
#include "app/preview/pageview.h"
#include "app/preview/previewwindow.h"
#include "app/preview/reportpreview.h"
#include "app/register/comparisonwindow.h"
#include "app/register/filledpreview.h"
#include "app/register/previewrecording.h"
#include "app/register/registerwindow.h"
#include "reports/audit/periodcheck.h"
#include "tests/support/recordedmessages.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

class NoPreview : public app::ReportPreview {
public:
    void show(QWidget*, std::vector<app::PreviewItem>) override {}
};

// The screen as the test's configuration made it.
QSize configuredScreen() {
    const char* size = std::getenv("IZV_TEST_SCREEN");
    if (!size)
        return {};
    const QStringList parts = QString::fromLatin1(size).split(u'x');
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

// Shows the window and waits until it is placed (the program checks it again once its frame is
// drawn); its frame must then stand inside the part of the screen windows may take.
void expectWhole(QWidget& window, const std::string& name) {
    if (!window.isVisible())
        window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << name;
    QTest::qWait(400);
    const QRect room = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    std::cout << name << ": x " << frame.x() << ", y " << frame.y() << ", " << frame.width() << " x " << frame.height()
              << " with its frame, on a screen of " << room.width() << " x " << room.height() << "\n";
    EXPECT_TRUE(room.contains(frame)) << name << " at " << frame.x() << ", " << frame.y() << ", " << frame.width()
                                      << " x " << frame.height();
    // The window's contents have the room their layout needs.
    if (window.layout()) {
        EXPECT_TRUE(window.width() >= window.minimumSizeHint().width() &&
                    window.height() >= window.minimumSizeHint().height())
            << name;
    }
}

// The six forms of a quarter as a run fills them, without counts, beside a panel as wide as the
// account's.
std::vector<app::PreviewItem> sixForms() {
    std::vector<app::PreviewItem> items;
    const data::Period quarter{2024y / 1 / 1, 2024y / 3 / 31};
    auto add = [&](reports::forms::FormId form) {
        app::PreviewItem item{app::registerui::formTemplate(form), {}, {}, {}, {}, std::nullopt};
        item.title = QString::fromStdString(std::string(reports::forms::formName(form)));
        item.makeSidePanel = [](QWidget* parent) {
            auto* panel = new QLabel(QStringLiteral("Пресметка"), parent);
            panel->setMinimumWidth(260);
            return panel;
        };
        item.filled = reports::forms::FilledForm{form, quarter, std::nullopt, data::Settlement::GradSelo, {}, {}};
        items.push_back(std::move(item));
    };
    for (MorbidityForm form : reports::morbidity::AllMorbidityForms)
        add(form);
    for (VisitsForm form : reports::visits::AllVisitsForms)
        add(form);
    return items;
}

class WindowSizes : public testing::Test {
protected:
    static void SetUpTestSuite() { app::installTranslators(*QCoreApplication::instance()); }

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), configuredScreen())
            << "the offscreen platform was not given the screen's configuration";
        services.file = folder.path() / "register.sqlite";
        services.today = [] { return 2024y / 6 / 15; };
        services.ask = [](QWidget*, const QString&) { return false; };
        services.fail = [](QWidget*, const QString& text, const QString&) { ADD_FAILURE() << text.toStdString(); };
    }
    void TearDown() override {
        // The windows over the main window go with it.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (!window->parentWidget())
                window->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The main window, opened against a server that does not answer: it is what the user sees
    // behind every other window.
    app::MainWindow& mainWindow() {
        const std::filesystem::path config = folder.path() / "izvestai.ini";
        std::ofstream(config) << "[server]\nIP=127.0.0.1\nport=1\n";
        auto* window = new app::MainWindow(
            config, app::MainWindowServices{&messages,
                                            &preview,
                                            [] { return 2024y / 6 / 15; },
                                            QString::fromStdString((folder.path() / "settings.ini").string()),
                                            {},
                                            folder.path() / "register.sqlite"});
        expectWhole(*window, "main window");
        return *window;
    }

    izv::test::TempFolder folder{"izvestai-window-sizes"};
    testsupport::RecordedMessages messages;
    NoPreview preview;
    app::registerui::RegisterServices services;
};

TEST_F(WindowSizes, TheMainWindowAndItsDialogs) {
    app::MainWindow& main = mainWindow();
    QStandardItemModel doctors;
    auto* allSix = new app::AllSixDialog(
        &doctors, {}, [] { return 2024y / 6 / 15; }, &main);
    expectWhole(*allSix, "all six forms dialog");
    auto* check = new app::DataCheckDialog(
        {}, [] { return 2024y / 6 / 15; }, &main);
    expectWhole(*check, "data check dialog");
}

// Without a connection, the red message and the six forms' progress with its Cancel shown at once:
// no control of the rows under the panels covers another or is cut short.
TEST_F(WindowSizes, NothingCoversTheConnectionMessage) {
    app::MainWindow& main = mainWindow();
    auto* state = main.findChild<QLabel*>(QStringLiteral("connectionState"));
    ASSERT_TRUE(state && state->isVisible()) << "the window is not connected";
    main.findChild<QWidget*>(QStringLiteral("runSiteSest"))->show();
    QApplication::processEvents();
    std::vector<QWidget*> shown;
    for (const char* strip : {"statusStrip", "connectionStrip"})
        for (QWidget* widget :
             main.findChild<QWidget*>(QLatin1String(strip))->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (widget->isVisible())
                shown.push_back(widget);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRect a(shown[i]->mapTo(&main, QPoint()), shown[i]->size());
        EXPECT_GE(a.width(), shown[i]->minimumSizeHint().width()) << shown[i]->objectName().toStdString();
        EXPECT_TRUE(main.rect().contains(a)) << shown[i]->objectName().toStdString();
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(a.intersects(QRect(shown[j]->mapTo(&main, QPoint()), shown[j]->size())))
                << shown[i]->objectName().toStdString() << " covers " << shown[j]->objectName().toStdString();
    }
    EXPECT_GE(state->width(), state->sizeHint().width()) << "the message is cut";
}

// One form beside its account, and the six forms with their list, as the main window opens them:
// whole on the screen with the row under the pages, and every action of the toolbar on it
// (nothing behind the toolbar's "more" button).
TEST_F(WindowSizes, ThePreviewAndItsToolbar) {
    app::MainWindow& main = mainWindow();
    std::vector<app::PreviewItem> six = sixForms();
    std::vector<app::PreviewItem> one;
    one.push_back(six.front());
    const std::pair<const std::vector<app::PreviewItem>*, const char*> previews[] = {
        {&one, "preview of one form"}, {&six, "preview of the six forms"}};
    for (const auto& [items, name] : previews) {
        auto* window = new app::PreviewWindow(*items, nullptr, &main);
        app::registerui::furnishPreview(*window, services);
        expectWhole(*window, name);
        const auto* more = window->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_FALSE(more && more->isVisible()) << name << ": actions hidden behind the toolbar's end";
        // No column of the form is cut off at the right.
        const auto* area = window->findChild<QScrollArea*>(QStringLiteral("pageArea"));
        EXPECT_LE(window->view().sheetRect().right(), area->viewport()->width()) << name;
        const auto* status = window->findChild<QLabel*>(QStringLiteral("status"));
        ASSERT_NE(status, nullptr);
        EXPECT_LE(status->mapTo(window, QPoint(0, status->height())).y(), window->height()) << name;
        window->close();
    }
}

// The data check's list with long problems, opened with no size remembered, with a size from a
// larger screen, and with one that fits, which it keeps.
TEST_F(WindowSizes, TheListsAndTheSizeTheyRemember) {
    app::MainWindow& main = mainWindow();
    reports::audit::PeriodCheck check;
    for (int i = 0; i < 40; ++i)
        check.lines.push_back({{reports::audit::Problem::NoSettlementCode, reports::audit::Problem::BirthDateMismatch,
                                reports::audit::Problem::PersonalNumberInvalid},
                               2024y / 1 / 10,
                               "010199045000" + std::to_string(i % 10),
                               "Petrova Ana",
                               "000101",
                               "Petrovska Marija",
                               "A01",
                               "",
                               i + 1,
                               {}});
    const auto lines = std::make_shared<app::audit::CompactList>(app::audit::VisitLists::checkList(check));
    const QString key = app::explain::VisitListWindow::sizeKey(lines->headers());
    for (const QSize remembered : {QSize(), QSize(2400, 1600), QSize(700, 420)}) {
        if (remembered.isValid())
            QSettings().setValue(key, remembered);
        else
            QSettings().remove(key);
        auto* window =
            new app::explain::VisitListWindow(QStringLiteral("Проверка"), lines, QStringLiteral("check"), &main);
        const std::string name = "data check list, remembered " + std::to_string(remembered.width()) + " x " +
                                 std::to_string(remembered.height());
        expectWhole(*window, name);
        if (remembered == QSize(700, 420)) {
            EXPECT_EQ(window->size(), remembered);
        }
        window->close();
    }
}

// The register's list and a comparison of a form's every count cell.
TEST_F(WindowSizes, TheRegisterAndTheComparison) {
    app::MainWindow& main = mainWindow();
    auto* records = new app::registerui::RegisterWindow(services, &main);
    expectWhole(*records, "forms made");

    registry::Comparison comparison;
    comparison.period = {2024y / 4 / 1, 2024y / 6 / 30};
    comparison.other = {2024y / 1 / 1, 2024y / 3 / 31};
    for (int row = 1; row <= 300; ++row)
        comparison.cells.push_back({"s" + std::to_string(row), std::to_string(row), std::to_string(2 * row)});
    auto* compared =
        new app::registerui::ComparisonWindow(QStringLiteral("Образец"), MorbidityForm::Deca, comparison, &main);
    expectWhole(*compared, "comparison");
}

} // namespace
