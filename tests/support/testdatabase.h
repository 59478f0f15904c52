#pragma once

#include "data/connectionparams.h"
#include "tools/demogen/demopractice.h"

#include <memory>
#include <string>

struct pg_conn;

namespace testsupport {

// Runs a statement that returns no rows; throws with the server's message when it fails.
void execute(pg_conn* conn, const std::string& sql);

// A fresh database in the private cluster that the test run started, with the demo's empty
// schema and an owner connection for loading fixture rows. Fails the test loudly (throws)
// when the cluster is not running.
class TestDatabase {
public:
    // encoding: the database's server encoding ("WIN1251", "SQL_ASCII"); empty: the cluster's
    // (UTF8). The owner connection writes UTF-8 whatever the database's encoding.
    explicit TestDatabase(const std::string& name, const std::string& encoding = {});
    ~TestDatabase();

    // Load fixture rows through the demo generator's functions with this connection.
    pg_conn* owner() const { return m_owner.get(); }

    // Grants the program's role read access; call after loading.
    void finish(bool indexOnData = false);

    // What the program uses to connect: the read-only role "rv_user" on loopback.
    data::ConnectionParams params() const;

    const std::string& name() const { return m_name; }
    const std::string& port() const { return m_port; }

    // The cluster's port, from the folder named by IZV_TEST_CLUSTER.
    static std::string clusterPort();

private:
    struct Deleter {
        void operator()(pg_conn* conn) const;
    };
    std::string m_name;
    std::string m_port;
    std::unique_ptr<pg_conn, Deleter> m_owner;
};

// For a test with a cluster of its own: stops its server ("halt", keeping the data, as a restart
// of the server would) or starts it again on the same port ("start"). Throws when ctest did not
// name the cluster and its script, or the script fails.
void clusterServer(const char* command);

} // namespace testsupport
