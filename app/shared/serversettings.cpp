#include "app/shared/serversettings.h"

#include "app/shared/inifile.h"
#include "data/textdecoder.h"

#include <charconv>

namespace app {

data::ConnectionParams readServerSettings(const std::filesystem::path& configFile) {
    data::ConnectionParams params;
    params.host = readProfileString(configFile, "server", "IP");
    params.port = readProfileString(configFile, "server", "port", params.port);
    params.database = readProfileString(configFile, "server", "database", params.database);
    params.user = readProfileString(configFile, "server", "user", params.user);
    // At most a day: the server keeps the limit in milliseconds in a 32-bit number. A value that
    // is not a whole number of seconds in that range leaves the usual limit.
    const std::string timeout = readProfileString(configFile, "server", "timeout");
    int seconds = 0;
    const auto [end, error] = std::from_chars(timeout.data(), timeout.data() + timeout.size(), seconds);
    if (!timeout.empty() && error == std::errc() && end == timeout.data() + timeout.size() && seconds >= 0 &&
        seconds <= 86'400)
        params.statementTimeoutSeconds = seconds;
    // What the text of a SQL_ASCII database is in; a name the program does not know leaves UTF-8,
    // and the warning about unreadable characters then points to this key.
    params.sqlAsciiEncoding = data::encodingNamed(readProfileString(configFile, "server", "encoding"));
    return params;
}

} // namespace app
