#pragma once

#include "data/connectionparams.h"

#include <filesystem>

namespace app {

// The connection parameters from the configuration file: the host from key IP of section
// [server] (empty when absent), and, for installations that differ from the usual one, the
// optional keys port, database and user of the same section; the optional key timeout sets the
// longest run of one statement in whole seconds (0 to 86400, 0: no limit); the optional key
// encoding names the encoding of the text of a SQL_ASCII database ("WIN1251", "windows-1251").
data::ConnectionParams readServerSettings(const std::filesystem::path& configFile);

} // namespace app
