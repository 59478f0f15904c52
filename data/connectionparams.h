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
    // Longest run of one statement; the server ends it after that. 0: no limit.
    int statementTimeoutSeconds = 300;
    // Longest wait for a table that another session has locked; always shorter than the
    // statement's own limit (at most nine tenths of it). 0: as long as the statement may run.
    int lockTimeoutSeconds = 30;
    // TCP keepalives: a server host that vanishes is noticed after about
    // idle + interval * count seconds of silence, not after the system's two hours.
    int keepalivesIdleSeconds = 30;
    int keepalivesIntervalSeconds = 10;
    int keepalivesCount = 3;
    // The encoding of the text of a SQL_ASCII database, which declares none, as the server names
    // it ("WIN1251"); empty: UTF-8. A database of any other encoding is read in its own.
    std::string sqlAsciiEncoding;
};

} // namespace data
