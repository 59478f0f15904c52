// izvestai-screenshots --config FILE --out DIR: the pictures of the user's guide, taken with the
// program in the user's language against the database that the configuration file names:
//   connection-failure.png, not-connected.png  the start against a server that does not answer
//                                              (port 1 of this computer), and the window then
//   main-window.png                            the main window
//   preview.png, account-panel.png             the general-medicine morbidity form of all doctors,
//   cell-visits.png                            its account, and the visits behind one of its cells
//   export-menu.png                            the preview's export button with its formats open
//   compare.png                                the form beside the previous period
//   recorded.png                               the form recorded as handed in (in a register of
//                                              the run's own, removed at the end)
//   all-six.png, run-progress.png              the all-six dialog, and its run while it reads
//                                              (then cancelled)
//   all-six-preview.png                        the six forms' preview as it opens on the screen
//                                              the tool runs on (1366 x 768 for a small laptop's)
//   data-check-period.png, data-check.png      the data check's period dialog and its list
// With --register FILE instead: register.png, the register's window over that register, and
// what-changed.png, its newest record opened with what changed since marked.
// Run it on a display of at least 1366 x 900, so that the menu's picture, taken from the screen,
// is whole: xvfb-run -a -s "-screen 0 1366x900x24" izvestai-screenshots ... The run's picture
// needs a practice large enough for the previous quarter to take a few seconds.
#include "app/explain/visitlistwindow.h"
#include "app/language.h"
#include "app/main/allsixdialog.h"
#include "app/main/datepicker.h"
#include "app/main/explainedruns.h"
#include "app/main/mainwindow.h"
#include "app/main/runindicator.h"
#include "app/preview/previewwindow.h"
#include "app/preview/reportpreview.h"
#include "app/register/comparisonwindow.h"
#include "app/register/previewrecording.h"
#include "app/register/recordchangespanel.h"
#include "app/register/registerwindow.h"
#include "app/shared/serversettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstring>
#include <functional>
#include <iostream>

namespace {

constexpr int Patience = 600'000; // ms that a run or a read may take on a large practice

bool said(bool ok, const QString& file) {
    std::cerr << (ok ? "wrote " : "could not write ") << file.toStdString() << "\n";
    return ok;
}

bool save(QWidget& window, const QString& file) {
    window.activateWindow();
    QTest::qWait(300);
    return said(window.grab().save(file), file);
}

// The screen's pixels where the window stands: unlike the window's own picture, they show a
// menu popped up over it.
bool saveScreen(const QWidget& window, const QString& file) {
    const QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
    return said(window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file), file);
}

// The first visible top-level window of type W that `seen` has not met, once it is on screen.
template <typename W>
W* awaitWindow(const QList<QWidget*>& seen = {}) {
    W* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<W*>(w); window && window->isVisible() && !seen.contains(w))
                    found = window;
            }
            return found != nullptr;
        },
        Patience);
    return found && QTest::qWaitForWindowExposed(found) ? found : nullptr;
}

// Hands the next modal dialog (one that asks for a period, or a message) to `act` once it is
// on screen; `act` takes its picture and closes it. Returns at once: the dialog is waited for
// by a timer, so that the call that opens it may block in the dialog's own loop.
void whenDialogShows(std::function<void(QDialog&)> act) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        QTest::qWait(300);
        act(*dialog);
    });
    poll->start(100);
}

// The preview's export button with its menu open, the exchange formats' entry under the mouse.
bool pictureExportMenu(app::PreviewWindow& preview, const QString& file) {
    auto* button = preview.findChild<QToolButton*>(QStringLiteral("exportButton"));
    if (!button || !button->menu())
        return false;
    QMenu* menu = button->menu();
    bool ok = false;
    QTimer::singleShot(500, menu, [&] {
        if (auto* adx = preview.findChild<QAction*>(QStringLiteral("actionExportAdx")))
            menu->setActiveAction(adx);
        QTest::qWait(200);
        ok = saveScreen(preview, file);
        menu->close();
    });
    button->showMenu();
    return ok;
}

// The shown form beside the previous period, in the comparison's own window, with only the
// marked cells in view.
bool pictureComparison(app::PreviewWindow& preview, const QString& file) {
    auto* previous = preview.findChild<QAction*>(QStringLiteral("actionComparePrevious"));
    if (!previous)
        return false;
    previous->trigger();
    auto* window = awaitWindow<app::registerui::ComparisonWindow>();
    if (!window)
        return false;
    window->resize(1000, 560);
    window->onlyMarkedBox()->setChecked(true);
    const bool ok = save(*window, file);
    window->close();
    return ok;
}

// "Record as handed in" on the shown form; the picture once the preview says it is recorded.
bool pictureRecording(app::PreviewWindow& preview, const QString& file) {
    auto* recording = preview.findChild<app::registerui::PreviewRecording*>();
    if (!recording)
        return false;
    bool recorded = false;
    QObject::connect(recording, &app::registerui::PreviewRecording::recorded, [&] { recorded = true; });
    recording->recordAction()->trigger();
    return QTest::qWaitFor([&] { return recorded; }, Patience) && save(preview, file);
}

// Shows the first prepared report in the preview window, furnished with the register's actions
// as the program's own preview is, and takes its pictures (see the top of this file); a later
// report is not shown.
class PictureOfPreview : public app::ReportPreview {
public:
    PictureOfPreview(QDir out, app::registerui::RegisterServices services)
        : m_out(std::move(out)), m_services(std::move(services)) {}
    void show(QWidget* parent, std::vector<app::PreviewItem> items) override {
        if (items.size() > 1) {
            showAllSix(parent, std::move(items));
            return;
        }
        if (shown)
            return;
        shown = true;
        const auto openCell = items.front().onCellActivated;
        app::PreviewWindow preview(std::move(items), nullptr, parent);
        app::registerui::furnishPreview(preview, m_services);
        preview.move(0, 0);
        preview.resize(1180, 860);
        preview.show();
        if (!QTest::qWaitForWindowExposed(&preview))
            return;
        preview.zoomPageWidth();
        ok = save(preview, file("preview.png"));
        preview.resize(1280, 800);
        // The account is read once the preview shows the form.
        (void)QTest::qWaitFor([&] { return preview.findChild<QWidget*>(QStringLiteral("accountPanel")) != nullptr; },
                              Patience);
        QTest::qWait(300);
        ok = save(preview, file("account-panel.png")) && ok;
        if (openCell) {
            // The males of row 6, A09, of the general-medicine form.
            openCell(QStringLiteral("memo165"));
            auto* list = awaitWindow<app::explain::VisitListWindow>();
            ok = list && save(*list, file("cell-visits.png")) && ok;
            if (list)
                list->close();
        }
        ok = pictureExportMenu(preview, file("export-menu.png")) && ok;
        ok = pictureComparison(preview, file("compare.png")) && ok;
        ok = pictureRecording(preview, file("recorded.png")) && ok;
    }
    bool shown = false;
    bool ok = false;
    bool allSixOk = false;
    QString allSixFile;

private:
    // The six forms' preview at the size it takes on this screen, the account beside the first form.
    void showAllSix(QWidget* parent, std::vector<app::PreviewItem> items) {
        app::PreviewWindow preview(std::move(items), nullptr, parent);
        preview.show();
        if (!QTest::qWaitForWindowExposed(&preview))
            return;
        (void)QTest::qWaitFor([&] { return preview.findChild<QWidget*>(QStringLiteral("accountPanel")) != nullptr; },
                              Patience);
        allSixOk = save(preview, allSixFile);
    }

    QString file(const char* name) const { return m_out.filePath(QString::fromLatin1(name)); }

    QDir m_out;
    app::registerui::RegisterServices m_services;
};

app::registerui::RegisterServices registerServices(const QString& config, const std::filesystem::path& file) {
    app::registerui::RegisterServices services;
    services.file = file;
    services.params = app::readServerSettings(config.toStdString());
    services.openCellVisits = [params = services.params](const reports::forms::FormId& form,
                                                         const reports::morbidity::MorbidityRequest& request,
                                                         const QString& baseFileName, const QString& cell,
                                                         QWidget* parent) {
        app::ExplainedRuns::openCellVisits(form, request, params, baseFileName, cell, parent);
    };
    return services;
}

// The register's window, then its newest record in the preview with what changed since.
int registerPictures(const QString& config, const QString& registerFile, const QDir& out) {
    app::registerui::RegisterWindow list(registerServices(config, registerFile.toStdString()));
    list.resize(1100, 420);
    list.show();
    if (!QTest::qWaitForWindowExposed(&list))
        return 1;
    const bool listOk = save(list, out.filePath(QStringLiteral("register.png")));
    app::PreviewWindow* preview = list.openChosen();
    if (!preview || !QTest::qWaitForWindowExposed(preview))
        return 1;
    preview->resize(1280, 800);
    auto* panel = preview->findChild<app::registerui::RecordChangesPanel*>();
    bool shown = false;
    QObject::connect(panel, &app::registerui::RecordChangesPanel::changesShown, [&] { shown = true; });
    panel->changesButton()->click();
    (void)QTest::qWaitFor([&] { return shown; }, Patience);
    // The first changed cell in view.
    panel->sentences()->setCurrentRow(0);
    preview->setZoom(0.9);
    const bool changedOk = shown && save(*preview, out.filePath(QStringLiteral("what-changed.png")));
    preview->close();
    return listOk && changedOk ? 0 : 1;
}

// The start against a server that does not answer: the error, then the window without a
// connection.
bool unreachablePictures(const QDir& out, const QString& settingsFile) {
    const QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("unreachable.ini"));
    QFile text(config);
    if (!text.open(QIODevice::WriteOnly) || text.write("[server]\r\nIP=127.0.0.1\r\nport=1\r\n") < 0)
        return false;
    text.close();
    bool failureOk = false;
    whenDialogShows([&](QDialog& box) {
        failureOk = save(box, out.filePath(QStringLiteral("connection-failure.png")));
        box.accept();
    });
    app::MainWindowServices services;
    services.settingsFile = settingsFile;
    app::MainWindow window(config.toStdString(), services);
    window.show();
    const bool windowOk =
        QTest::qWaitForWindowExposed(&window) && save(window, out.filePath(QStringLiteral("not-connected.png")));
    window.close();
    return failureOk && windowOk;
}

// The six forms of the previous quarter: the dialog's picture, then the window while the run
// reads, a fifth of the way through; the run is then cancelled.
bool allSixPictures(app::MainWindow& window, PictureOfPreview& preview, const QDir& out) {
    // A run too quick to picture opens its preview at once: that picture is taken too.
    preview.allSixFile = out.filePath(QStringLiteral("all-six-preview.png"));
    bool dialogOk = false;
    whenDialogShows([&](QDialog& dialog) {
        if (auto* allSix = qobject_cast<app::AllSixDialog*>(&dialog))
            allSix->allDoctorsBox()->setChecked(true);
        dialogOk = save(dialog, out.filePath(QStringLiteral("all-six.png")));
        dialog.accept();
    });
    window.findChild<QPushButton*>(QStringLiteral("btnSiteSest"))->click();
    const auto* indicator = window.findChild<app::RunIndicator*>(QStringLiteral("runSiteSest"));
    const QProgressBar* bar = indicator->bar();
    (void)QTest::qWaitFor(
        [&] {
            return !window.isRunning() ||
                   (indicator->isVisible() && bar->maximum() > 0 && bar->value() >= bar->maximum() / 5);
        },
        Patience);
    bool progressOk = false;
    if (window.isRunning())
        progressOk = save(window, out.filePath(QStringLiteral("run-progress.png")));
    else
        std::cerr << "the six forms were made before their run could be pictured: take a larger practice\n";
    indicator->cancelButton()->click();
    const bool cancelled = QTest::qWaitFor([&] { return !window.isRunning(); }, Patience);
    QCoreApplication::processEvents();

    // The six forms made to their end, in their preview.
    whenDialogShows([](QDialog& dialog) { dialog.accept(); });
    window.findChild<QPushButton*>(QStringLiteral("btnSiteSest"))->click();
    (void)QTest::qWaitFor([&] { return !window.isRunning(); }, Patience);
    QCoreApplication::processEvents();
    return dialogOk && progressOk && cancelled && preview.allSixOk;
}

// The data check of the period its dialog proposes: the dialog, then the list it opens.
bool dataCheckPictures(app::MainWindow& window, const QDir& out) {
    bool dialogOk = false;
    whenDialogShows([&](QDialog& dialog) {
        dialogOk = save(dialog, out.filePath(QStringLiteral("data-check-period.png")));
        dialog.accept();
    });
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    window.findChild<QPushButton*>(QStringLiteral("btnProverka"))->click();
    auto* list = awaitWindow<app::explain::VisitListWindow>(before);
    if (!list)
        return false;
    list->resize(1200, 520);
    const bool listOk = save(*list, out.filePath(QStringLiteral("data-check.png")));
    list->close();
    return dialogOk && listOk;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    app::installTranslators(application);
    QString config;
    QString out = QStringLiteral(".");
    QString registerFile;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--config") == 0)
            config = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--register") == 0)
            registerFile = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--out") == 0)
            out = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (config.isEmpty()) {
        std::cerr << "usage: izvestai-screenshots --config FILE [--register FILE] [--out DIR]\n";
        return 2;
    }
    QDir().mkpath(out);
    const QDir dir(out);
    if (!registerFile.isEmpty())
        return registerPictures(config, registerFile, dir);

    const QTemporaryDir scratch; // the pictures show no choices remembered from earlier sessions
    const QString settingsFile = scratch.filePath(QStringLiteral("settings.ini"));
    const bool unreachableOk = unreachablePictures(dir, settingsFile);

    PictureOfPreview preview(dir, registerServices(config, scratch.filePath(QStringLiteral("register.sqlite")).toStdString()));
    app::MainWindowServices services;
    services.preview = &preview;
    services.settingsFile = settingsFile;
    app::MainWindow window(config.toStdString(), services);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    const bool mainOk = save(window, dir.filePath(QStringLiteral("main-window.png")));

    window.findChild<QCheckBox*>(QStringLiteral("lekari"))->setChecked(true);
    // The quarter before today's, as handed in: a period the institute's exports take.
    const QDate today = QDate::currentDate();
    const QDate quarterStart(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
    window.findChild<app::DatePicker*>(QStringLiteral("Datefrom"))->setDate(quarterStart.addMonths(-3));
    window.findChild<app::DatePicker*>(QStringLiteral("Dateto"))->setDate(quarterStart.addDays(-1));
    window.findChild<QPushButton*>(QStringLiteral("btnIzvestaj"))->click();
    const bool ran = QTest::qWaitFor([&] { return !window.isRunning(); }, Patience);
    QCoreApplication::processEvents();

    const bool allSixOk = allSixPictures(window, preview, dir);
    const bool checkOk = dataCheckPictures(window, dir);
    return unreachableOk && mainOk && ran && preview.ok && allSixOk && checkOk ? 0 : 1;
}
