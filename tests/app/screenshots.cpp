// izvestai-screenshots --config FILE --out DIR: pictures of the main window, of the preview of
// the general-medicine morbidity form with its account and the visits behind one of its cells, of
// the all-six dialog and of the all-six run while it
// reads (then cancelled), for the documentation. With --register FILE instead: the register's
// window over that register, and its newest record opened with what changed since marked. Run it on a real display (or under xvfb-run)
// against a database that the configuration file names; the run's picture needs a practice
// large enough for the previous quarter to take a few seconds.
#include "app/explain/visitlistwindow.h"
#include "app/language.h"
#include "app/main/allsixdialog.h"
#include "app/main/explainedruns.h"
#include "app/main/mainwindow.h"
#include "app/main/runindicator.h"
#include "app/preview/previewwindow.h"
#include "app/preview/reportpreview.h"
#include "app/register/recordchangespanel.h"
#include "app/register/registerwindow.h"
#include "app/shared/serversettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <iostream>

namespace {

bool save(QWidget& window, const QString& file) {
    window.activateWindow();
    QTest::qWait(300);
    const bool ok = window.grab().save(file);
    std::cerr << (ok ? "wrote " : "could not write ") << file.toStdString() << "\n";
    return ok;
}

// Shows the first prepared report in the preview window, takes its picture, then the account
// beside the form as on a 1280 x 800 screen and the window of the visits behind a cell (the males
// of row 6, A09, of the general-medicine form), and closes them; a later report is not shown.
class PictureOfPreview : public app::ReportPreview {
public:
    PictureOfPreview(QString file, QString accountFile, QString cellFile)
        : m_file(std::move(file)), m_accountFile(std::move(accountFile)), m_cellFile(std::move(cellFile)) {}
    void show(QWidget* parent, std::vector<app::PreviewItem> items) override {
        if (ok)
            return;
        const auto openCell = items.front().onCellActivated;
        app::PreviewWindow preview(std::move(items), nullptr, parent);
        preview.resize(1180, 860);
        preview.show();
        if (!QTest::qWaitForWindowExposed(&preview))
            return;
        preview.zoomPageWidth();
        ok = save(preview, m_file);
        preview.resize(1280, 800);
        // The account is read once the preview shows the form.
        (void)QTest::qWaitFor([&] { return preview.findChild<QWidget*>(QStringLiteral("accountPanel")) != nullptr; },
                              600'000);
        QTest::qWait(300);
        ok = save(preview, m_accountFile) && ok;
        if (!openCell)
            return;
        openCell(QStringLiteral("memo165"));
        app::explain::VisitListWindow* list = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* found = qobject_cast<app::explain::VisitListWindow*>(w); found && found->isVisible())
                        list = found;
                }
                return list != nullptr;
            },
            600'000);
        ok = list && QTest::qWaitForWindowExposed(list) && save(*list, m_cellFile) && ok;
        if (list)
            list->close();
    }
    bool ok = false;

private:
    QString m_file;
    QString m_accountFile;
    QString m_cellFile;
};

// The register's window, then its newest record in the preview with what changed since.
int registerPictures(const QString& config, const QString& registerFile, const QDir& out) {
    app::registerui::RegisterServices services;
    services.file = registerFile.toStdString();
    services.params = app::readServerSettings(config.toStdString());
    services.openCellVisits = [params = services.params](const reports::forms::FormId& form,
                                                         const reports::morbidity::MorbidityRequest& request,
                                                         const QString& baseFileName, const QString& cell,
                                                         QWidget* parent) {
        app::ExplainedRuns::openCellVisits(form, request, params, baseFileName, cell, parent);
    };
    app::registerui::RegisterWindow list(services);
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
    (void)QTest::qWaitFor([&] { return shown; }, 600'000);
    // The first changed cell in view.
    panel->sentences()->setCurrentRow(0);
    preview->setZoom(0.9);
    const bool changedOk = shown && save(*preview, out.filePath(QStringLiteral("what-changed.png")));
    preview->close();
    return listOk && changedOk ? 0 : 1;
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
        std::cerr << "usage: izvestai-screenshots --config FILE [--out DIR]\n";
        return 2;
    }
    QDir().mkpath(out);
    if (!registerFile.isEmpty())
        return registerPictures(config, registerFile, QDir(out));
    auto file = [&](const char* name) { return QDir(out).filePath(QString::fromLatin1(name)); };
    PictureOfPreview preview(file("preview.png"), file("account-panel.png"), file("cell-visits.png"));
    const QTemporaryDir settings; // the pictures show no choices remembered from earlier sessions
    app::MainWindowServices services;
    services.preview = &preview;
    services.settingsFile = settings.filePath(QStringLiteral("settings.ini"));
    bool dialogOk = false;
    services.onAllSixDialog = [&](app::AllSixDialog& dialog) {
        dialog.allDoctorsBox()->setChecked(true);
        dialog.show();
        if (QTest::qWaitForWindowExposed(&dialog))
            dialogOk = save(dialog, file("all-six.png"));
        dialog.accept();
    };
    app::MainWindow window(config.toStdString(), services);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    const bool mainOk = save(window, file("main-window.png"));

    window.findChild<QCheckBox*>(QStringLiteral("lekari"))->setChecked(true);
    window.findChild<QPushButton*>(QStringLiteral("btnIzvestaj"))->click();
    const bool ran = QTest::qWaitFor([&] { return !window.isRunning(); }, 600'000);
    QCoreApplication::processEvents();

    // The six forms of the previous quarter: the dialog's picture, then the window while the run
    // reads, a fifth of the way through; the run is then cancelled.
    window.findChild<QPushButton*>(QStringLiteral("btnSiteSest"))->click();
    const auto* indicator = window.findChild<app::RunIndicator*>(QStringLiteral("runSiteSest"));
    const QProgressBar* bar = indicator->bar();
    (void)QTest::qWaitFor(
        [&] {
            return !window.isRunning() ||
                   (indicator->isVisible() && bar->maximum() > 0 && bar->value() >= bar->maximum() / 5);
        },
        600'000);
    bool progressOk = false;
    if (window.isRunning())
        progressOk = save(window, file("run-progress.png"));
    else
        std::cerr << "the six forms were made before their run could be pictured: take a larger practice\n";
    indicator->cancelButton()->click();
    const bool cancelled = QTest::qWaitFor([&] { return !window.isRunning(); }, 600'000);
    QCoreApplication::processEvents();
    return mainOk && ran && preview.ok && dialogOk && progressOk && cancelled ? 0 : 1;
}
