/*
 * Builds the connection parameters from the "server" section of a configuration file, whose
 * default path depends on the platform.
 */
#include "app/main/serversettings.h"

#include "app/main/inifile.h"

namespace app {

std::filesystem::path defaultConfigPath() {
#ifdef _WIN32
    return std::filesystem::path("C:\\rovelplus\\rovelplus.ini");
#else
    return std::filesystem::path("/etc/rovelplus/rovelplus.ini");
#endif
}

data::ConnectionParams readServerSettings(const std::filesystem::path& configFile) {
    data::ConnectionParams params;
    params.host = readProfileString(configFile, "server", "IP");
    // Port, database and user hand over the value a new ConnectionParams already holds; the host
    // hands over none.
    params.port = readProfileString(configFile, "server", "port", params.port);
    params.database = readProfileString(configFile, "server", "database", params.database);
    params.user = readProfileString(configFile, "server", "user", params.user);
    return params;
}

} // namespace app
