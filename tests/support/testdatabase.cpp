/*
 * Sets up a fresh PostgreSQL database for a test inside a cluster that is already running. The
 * constructor takes the port from a file in the cluster's folder, recreates the database by name
 * and builds the empty schema over a connection kept for loading rows. The caller loads through
 * owner() and then calls finish(), before which the role that params() connects with has no right
 * to read the tables.
 */
#include "tests/support/testdatabase.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testsupport {

namespace {

PGconn* connectOwner(const std::string& port, const std::string& dbname) {
    const char* keywords[] = {"host", "port", "dbname", "user", "client_encoding", nullptr};
    const char* values[] = {"127.0.0.1", port.c_str(), dbname.c_str(), "postgres", "UTF8", nullptr};
    PGconn* conn = PQconnectdbParams(keywords, values, 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message lives inside the connection, so it is copied before PQfinish frees it. A
        // failed connection attempt still leaves a handle that must be finished.
        const std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot reach the test cluster: " + message);
    }
    return conn;
}

} // namespace

void execute(PGconn* conn, const std::string& sql) {
    PGresult* result = PQexec(conn, sql.c_str());
    // A select that succeeds reports PGRES_TUPLES_OK and would throw here. The error text belongs
    // to the connection and stays readable after the result is cleared.
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (!ok)
        throw std::runtime_error(std::string(PQerrorMessage(conn)) + " in: " + sql);
}

void TestDatabase::Deleter::operator()(pg_conn* conn) const { PQfinish(conn); }

std::string TestDatabase::clusterPort() {
    const char* folder = std::getenv("IZV_TEST_CLUSTER");
    if (!folder)
        throw std::runtime_error("IZV_TEST_CLUSTER is not set: run the database tests through ctest, "
                                 "which starts the private cluster");
    std::ifstream file(std::string(folder) + "/port");
    std::string port;
    // A missing file and an empty one both fail this extraction.
    if (!(file >> port))
        throw std::runtime_error(std::string("no running test cluster in ") + folder);
    return port;
}

TestDatabase::TestDatabase(const std::string& name, const std::string& encoding)
    : m_name(name), m_port(clusterPort()) {
    {
        std::unique_ptr<pg_conn, Deleter> admin(connectOwner(m_port, "postgres"));
        execute(admin.get(), "set client_min_messages = warning");
        // Replaces a database left by an earlier run; force ends sessions still open on it, which
        // would block the drop. The name is unquoted here but taken literally when connecting, so
        // it must be a plain lower-case identifier.
        execute(admin.get(), "drop database if exists " + name + " with (force)");
        // PostgreSQL accepts an encoding other than the template's only with template0, and the C
        // locale fits every encoding.
        execute(admin.get(), "create database " + name +
                             (encoding.empty() ? std::string()
                                               : " template template0 encoding '" + encoding +
                                                     "' lc_collate 'C' lc_ctype 'C'"));
    }
    m_owner.reset(connectOwner(m_port, name));
    demogen::createSchema(m_owner.get());
}

// Closes the owner connection but leaves the database in the cluster, until the next object of the
// same name replaces it.
TestDatabase::~TestDatabase() = default;

void TestDatabase::finish(bool indexOnData) {
    demogen::DemoSettings settings;
    settings.indexOnData = indexOnData;
    demogen::finishLoad(m_owner.get(), settings);
}

data::ConnectionParams TestDatabase::params() const {
    data::ConnectionParams p;
    p.host = "127.0.0.1";
    p.port = m_port;
    p.database = m_name;
    return p;
}

void clusterServer(const char* command) {
    const char* script = std::getenv("IZV_PGCLUSTER");
    const char* folder = std::getenv("IZV_TEST_CLUSTER");
    if (!script || !folder)
        throw std::runtime_error("run through ctest, which names the cluster and its script");
    const std::string line = std::string("'") + script + "' " + command + " '" + folder + "' >/dev/null";
    if (std::system(line.c_str()) != 0)
        throw std::runtime_error("failed: " + line);
}

} // namespace testsupport
