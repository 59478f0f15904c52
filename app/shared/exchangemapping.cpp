/*
 * Finds the mapping file for a form in the configuration and reads it; the form's own key wins
 * over the shared one, and an empty value counts as not set.
 */
#include "app/shared/exchangemapping.h"

#include "app/shared/inifile.h"

#include <QDir>
#include <QFileInfo>

#include <string>

namespace app {

QString configuredMappingFile(const std::filesystem::path& configFile, const reports::forms::FormId& form) {
    const std::string key = "mapping-" + std::string(reports::forms::formName(form));
    QString configured = QString::fromStdString(readProfileString(configFile, "exchange", key));
    if (configured.isEmpty())
        configured = QString::fromStdString(readProfileString(configFile, "exchange", "mapping"));
    if (configured.isEmpty())
        return {};
    // filePath leaves an absolute path as it is and joins a relative one to the folder; cleanPath
    // then resolves "..", so "/a/conf" with "../m.ini" gives "/a/m.ini".
    return QDir::cleanPath(
        QFileInfo(QString::fromStdU16String(configFile.u16string())).dir().filePath(configured));
}

std::optional<exchange::Mapping> configuredMapping(const std::filesystem::path& configFile,
                                                   const reports::forms::FormId& form) {
    const QString file = configuredMappingFile(configFile, form);
    if (file.isEmpty())
        return std::nullopt;
    return exchange::Mapping::readFile(file, form);
}

} // namespace app
