#pragma once

#include <QString>

namespace app {

// The folder the user last saved an export into, kept between runs of the program: the forms'
// exports and the lists' files start there. The home folder before the first export.
QString rememberedExportFolder();
// Remembers the folder of a file just saved.
void rememberExportFolder(const QString& savedFile);

} // namespace app
