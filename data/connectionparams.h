#pragma once

#include <string>

namespace data {

// The parameters of the one database connection. The host is used as read, also when empty
// (the client library then takes its own default). There is deliberately no password field:
// the client library finds it through PGPASSWORD, the password file or a service file.
struct ConnectionParams {
    std::string database = "sorvana";
    std::string host;
    std::string user = "rv_user";
    std::string port = "5432";
    std::string applicationName = "izvestai";
    int connectTimeoutSeconds = 5;
};

} // namespace data
