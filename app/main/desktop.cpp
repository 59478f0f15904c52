#include "app/main/desktop.h"

#include "app/language.h"
#include "app/main/mainwindow.h"
#include "app/main/startup.h"
#include "app/runs/backgroundwork.h"

#include <QApplication>

namespace app {

int runDesktop(int argc, char** argv, const std::filesystem::path& configFile) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("izvestai"));
    QApplication::setApplicationName(QStringLiteral("izvestai"));
    installTranslators(application);
    QApplication::setApplicationDisplayName(QApplication::translate("app::Desktop", "Statistical reports"));

    std::unique_ptr<QWidget> mainWindow = startUp([&] { return std::make_unique<MainWindow>(configFile); });
    mainWindow->show();
    const int status = QApplication::exec();
    mainWindow.reset();
    // A run closed with the window may still wait for the server's answer on its own thread.
    if (BackgroundWork::pending() > 0)
        BackgroundWork::exitProcess(status);
    return status;
}

} // namespace app
