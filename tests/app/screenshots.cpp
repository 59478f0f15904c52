// izvestai-screenshots --config FILE --out DIR: pictures of the main window and of the preview
// of the general-medicine morbidity form, for the documentation. Run it on a real display (or
// under xvfb-run) against a database that the configuration file names.
#include "app/language.h"
#include "app/main/mainwindow.h"
#include "app/preview/previewwindow.h"
#include "app/preview/reportpreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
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

// Shows the prepared report in the preview window, takes its picture and closes it.
class PictureOfPreview : public app::ReportPreview {
public:
    explicit PictureOfPreview(QString file) : m_file(std::move(file)) {}
    void show(QWidget* parent, std::vector<app::PreviewItem> items) override {
        app::PreviewWindow preview(std::move(items), nullptr, parent);
        preview.resize(1180, 860);
        preview.show();
        if (!QTest::qWaitForWindowExposed(&preview))
            return;
        preview.zoomPageWidth();
        ok = save(preview, m_file);
    }
    bool ok = false;

private:
    QString m_file;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    app::installTranslators(application);
    QString config;
    QString out = QStringLiteral(".");
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--config") == 0)
            config = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--out") == 0)
            out = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (config.isEmpty()) {
        std::cerr << "usage: izvestai-screenshots --config FILE [--out DIR]\n";
        return 2;
    }
    QDir().mkpath(out);
    PictureOfPreview preview(QDir(out).filePath(QStringLiteral("preview.png")));
    const QTemporaryDir settings; // the pictures show no choices remembered from earlier sessions
    app::MainWindowServices services;
    services.preview = &preview;
    services.settingsFile = settings.filePath(QStringLiteral("settings.ini"));
    app::MainWindow window(config.toStdString(), services);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    const bool mainOk = save(window, QDir(out).filePath(QStringLiteral("main-window.png")));

    window.findChild<QCheckBox*>(QStringLiteral("lekari"))->setChecked(true);
    window.findChild<QPushButton*>(QStringLiteral("btnIzvestaj"))->click();
    const bool ran = QTest::qWaitFor([&] { return !window.isRunning(); }, 600'000);
    QCoreApplication::processEvents();
    return mainOk && ran && preview.ok ? 0 : 1;
}
