// With the database server stopped, every window that reads the database says so in Macedonian
// sentences (the same sentence of the cause as the main window's); the client library's English
// words stand only in the details behind "Прикажи детали...". Port 1 of this computer stands for
// the stopped server: nothing listens there, and the client library's text is the same.
#include "app/language.h"
#include "app/main/explainedruns.h"
#include "app/main/mainwindow.h"
#include "app/main/runaccounts.h"
#include "app/preview/reportpreview.h"
#include "app/register/backgroundread.h"
#include "app/shared/connectionproblem.h"
#include "app/shared/usermessages.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

// What one window told the user. The five cases bring their failure to this one form, whether it
// came from a message box, a callback or a panel, so that a single loop can check them all.
struct Told {
    QString text;
    QString details;
};

// Stands in for the main window's message boxes: it keeps what is said and returns at once, where
// a modal box would hold up the test.
class KeptMessages : public app::UserMessages {
public:
    void information(const QString& text) override { told.push_back({text, {}}); }
    void error(const QString& text, const QString& details) override { told.push_back({text, details}); }
    bool question(const QString& text) override {
        told.push_back({text, {}});
        // A question is answered with no, so nothing that waits for consent goes ahead.
        return false;
    }
    std::vector<Told> told;
};

class NoPreview : public app::ReportPreview {
public:
    void show(QWidget*, std::vector<app::PreviewItem>) override {}
};

// The message box a read opened over the window, once it is there; its text and details.
std::optional<Told> awaitBox(const char* name) {
    // Stays null when no box comes before the wait runs out; that, and not the result of
    // qWaitFor(), decides what is returned. The wait keeps events running, which the read needs to
    // report back and open its box.
    QMessageBox* box = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String(name) && window->isVisible())
                box = qobject_cast<QMessageBox*>(window);
        return box != nullptr;
    });
    if (!box)
        return std::nullopt;
    // The texts are copied before the box is closed, since closing may destroy it. It has to be
    // closed here: two cases wait for a box named "readFailure", and one left open would be taken
    // for the answer of the next.
    Told told{box->text(), box->detailedText()};
    box->close();
    return told;
}

class UnreachableServer : public testing::Test {
protected:
    static void SetUpTestSuite() { app::installTranslators(*QCoreApplication::instance()); }
    void SetUp() override {
        // The address is given in digits on purpose: the sentences must name it and yet hold no
        // Latin letter, which "localhost" would break.
        params.host = "127.0.0.1";
        params.port = "1";
        params.database = "sorvana";
        params.user = "rv_user";
    }
    void TearDown() override {
        // Only windows without a parent are deleted; the others go with their parents.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (!window->parentWidget())
                window->deleteLater();
        // deleteLater() only posts an event, and no event loop need run between tests. Sending the
        // posted deletions now ends the windows before the members of the fixture, the temporary
        // folder among them, are destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    data::ConnectionParams params;
    izv::test::TempFolder folder{"izvestai-unreachable-server"};
};

// Each window's sentences: Cyrillic, with the server's address and port, the main window's
// sentence of the cause among them, and not a word of the client library's English; that comes
// whole in the details.
TEST_F(UnreachableServer, EveryWindowSaysItInMacedonianWithTheLibrarysWordsInTheDetails) {
    const std::filesystem::path config = folder.path() / "izvestai.ini";
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // main window is given its path.
    std::ofstream(config) << "[server]\nIP=127.0.0.1\nport=1\n";
    KeptMessages messages;
    NoPreview preview;
    // Everything that could differ from one computer to another is passed in: the messages, the
    // preview, a fixed day, and the settings and register files in the temporary folder.
    app::MainWindow main(config, app::MainWindowServices{&messages,
                                                         &preview,
                                                         [] { return 2024y / 6 / 15; },
                                                         QString::fromStdString((folder.path() / "s.ini").string()),
                                                         {},
                                                         folder.path() / "register.sqlite"});
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const data::Period quarter{2024y / 1 / 1, 2024y / 3 / 31};

    struct Window {
        const char* name;
        // Brings about the failure and returns what was told, or nothing if no failure was shown.
        // It runs in the loop at the end, not while the table is being built.
        std::function<std::optional<Told>()> failure;
    };
    const Window windows[] = {
        {"main window, at the start",
         [&]() -> std::optional<Told> {
             if (messages.told.empty())
                 return std::nullopt;
             // Only the first message counts: it is the one told at the start, before the cases
             // below use the main window as a parent.
             return messages.told.front();
         }},
        {"data check",
         [&] {
             app::ExplainedRuns::openDataCheck(quarter, std::nullopt, params, &main);
             return awaitBox("readFailure");
         }},
        {"visits behind a cell",
         [&] {
             reports::morbidity::MorbidityRequest request;
             request.period = quarter;
             app::ExplainedRuns::openCellVisits(reports::morbidity::MorbidityForm::Deca, request, params,
                                                QStringLiteral("form"), QStringLiteral("v4"), &main);
             return awaitBox("readFailure");
         }},
        {"register, a form run again",
         [&]() -> std::optional<Told> {
             std::optional<Told> told;
             app::registerui::RegisterServices services;
             services.params = params;
             // With this callback set, the failure is handed over here instead of in a box. It
             // writes into a local variable, so the case waits until it is filled before
             // returning.
             services.fail = [&](QWidget*, const QString& text, const QString& details) { told = Told{text, details}; };
             app::registerui::BackgroundRead::start(
                 services, [](app::RunContext&) { return app::RunResult{}; }, &main, QStringLiteral("read"), [] {});
             (void)QTest::qWaitFor([&] { return told.has_value(); });
             return told;
         }},
        {"account beside a form",
         [&]() -> std::optional<Told> {
             // The work passed in returns an empty result and cannot fail by itself, so a failure
             // here has to come from the connection.
             auto accounts = std::make_shared<app::RunAccounts>(
                 params, [](app::RunContext&) { return app::RunResult{}; }, std::vector<reports::CellTexts>{});
             auto* panel = new app::PendingAccountPanel(accounts, 0, &main);
             QLabel* text = nullptr;
             (void)QTest::qWaitFor(
                 [&] { return (text = panel->findChild<QLabel*>(QStringLiteral("accountFailure"))) != nullptr; });
             auto* details = panel->findChild<QPlainTextEdit*>(QStringLiteral("accountFailureDetails"));
             auto* button = panel->findChild<QPushButton*>(QStringLiteral("accountFailureDetailsButton"));
             if (!text || !details || !button)
                 return std::nullopt;
             // The details show only on request, under the message boxes' own button.
             panel->show();
             // The panel must be shown before this: a child of a hidden panel is never visible,
             // and the check would then pass without proving anything.
             EXPECT_FALSE(details->isVisible());
             EXPECT_EQ(button->text(), QStringLiteral("Прикажи детали..."));
             button->click();
             EXPECT_TRUE(details->isVisible());
             return Told{text->text(), details->toPlainText()};
         }},
    };
    // Made from the same connection parameters the windows got, so the address and port in it
    // match theirs. Each window's text must contain this sentence unchanged.
    const QString cause = app::connectionFailureCause(params, "Connection refused");
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const Window& window : windows) {
        const std::optional<Told> told = window.failure();
        // Stops the test at the first window that told nothing, since the lines below read the
        // value.
        ASSERT_TRUE(told) << window.name << ": no failure shown";
        EXPECT_TRUE(told->text.contains(cause)) << window.name << ": " << told->text.toStdString();
        // Stricter than the test of translations: a single Latin letter in the sentence fails.
        // Only the details may carry the library's words.
        EXPECT_FALSE(told->text.contains(latin)) << window.name << ": " << told->text.toStdString();
        EXPECT_TRUE(told->details.contains(QStringLiteral("Connection refused")))
            << window.name << ": " << told->details.toStdString();
    }
}

} // namespace
