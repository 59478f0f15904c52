/*
 * Keeps the folder of the last saved export in QSettings; both functions take the key from
 * folderKey, so they cannot drift apart.
 */
#include "app/shared/exportfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace app {

namespace {

QString folderKey() {
    return QStringLiteral("preview/lastFolder");
}

} // namespace

QString rememberedExportFolder() {
    return QSettings().value(folderKey(), QDir::homePath()).toString();
}

void rememberExportFolder(const QString& savedFile) {
    QSettings().setValue(folderKey(), QFileInfo(savedFile).absolutePath());
}

} // namespace app
