#include "data/dberror.h"
#include "data/estimaterows.h"
#include "data/querycatalogue.h"
#include "data/resultset.h"
#include "data/visitstream.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono;

const std::vector<std::string> VisitHead = {
    "select * from  PREGLEDI1 inner join osigurenici on osigurenici.mb = pregledi1.mb",
    "WHERE DATA  between  :datumod and :datumdo"};

data::Query visitQuery(std::vector<std::string> extraLines = {}) {
    std::vector<std::string> lines = VisitHead;
    lines.insert(lines.end(), extraLines.begin(), extraLines.end());
    data::Query query("qVisits", lines);
    query.bindDate("datumod", 2000y / 1 / 1);
    query.bindDate("datumdo", 2030y / 12 / 31);
    return query;
}

std::size_t countVisits(const data::Connection& connection, const data::Query& query = visitQuery()) {
    data::VisitStream stream(connection, query, data::MorbidityFields);
    data::VisitRow row;
    std::size_t n = 0;
    while (stream.next(row))
        ++n;
    return n;
}

// A second session of the test, as the practice's other programs would hold one.
class OtherSession {
public:
    OtherSession(const testsupport::TestDatabase& db, const std::string& applicationName) {
        const char* keywords[] = {"host", "port", "dbname", "user", "application_name", nullptr};
        const char* values[] = {"127.0.0.1", db.port().c_str(),       db.name().c_str(),
                                "postgres",  applicationName.c_str(), nullptr};
        m_conn = PQconnectdbParams(keywords, values, 0);
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(m_conn));
    }
    ~OtherSession() { PQfinish(m_conn); }
    std::string run(const std::string& sql) {
        PGresult* result = PQexec(m_conn, sql.c_str());
        const auto status = PQresultStatus(result);
        std::string value = status == PGRES_TUPLES_OK && PQntuples(result) > 0 ? PQgetvalue(result, 0, 0) : "";
        PQclear(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            throw std::runtime_error(PQerrorMessage(m_conn) + (" in: " + sql));
        return value;
    }
    // Waits, without a time limit of its own, until the session named runs a statement. Outside
    // a transaction: inside one the server shows the same picture of the sessions throughout.
    void waitUntilActive(const std::string& applicationName) {
        while (run("select count(*) from pg_stat_activity where state = 'active' and application_name = '" +
                   applicationName + "' and (wait_event is distinct from 'ClientRead')") == "0")
            std::this_thread::yield();
    }

private:
    PGconn* m_conn;
};

class Session : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_session");
        demogen::DemoSettings settings;
        settings.persons = 300;
        settings.visits = 20'000;
        settings.lastDay = 2024y / 12 / 31;
        demogen::fillPractice(db->owner(), settings);
        db->finish();
        data::Connection connection;
        connection.open(db->params());
        visits = countVisits(connection);
    }
    static void TearDownTestSuite() { db.reset(); }

    static data::ConnectionParams params(const std::string& applicationName) {
        data::ConnectionParams p = db->params();
        p.applicationName = applicationName;
        return p;
    }

    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline std::size_t visits = 0;
};

// A long statement, ended from another thread while the connection's thread waits in it: the
// reader ends with Cancelled, not with a failure, and the connection serves the next statement.
TEST_F(Session, CancelFromAnotherThreadEndsTheRunningStatement) {
    struct Reader {
        std::string name;
        std::function<void(const data::Connection&)> read;
        bool behindLock; // the statement waits for a table another session holds
    };
    const std::vector<Reader> readers = {
        {"visit stream",
         [](const data::Connection& c) { countVisits(c, visitQuery({"and pg_sleep(600) is not null"})); }, false},
        {"result set",
         [](const data::Connection& c) { data::ResultSet(c, data::Query("qSleep", {"select pg_sleep(600)"})); }, false},
        {"row estimate", [](const data::Connection& c) { data::estimateRows(c, "select * from pregledi1"); }, true},
    };
    data::Connection connection;
    connection.open(params("izv-cancel"));
    OtherSession watcher(*db, "watcher");
    OtherSession locker(*db, "locker");
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        if (reader.behindLock) {
            locker.run("begin");
            locker.run("lock table pregledi1 in access exclusive mode");
        }
        const data::CancelHandle handle = connection.cancelHandle();
        std::thread canceller([&] {
            watcher.waitUntilActive("izv-cancel");
            handle.cancel();
        });
        try {
            reader.read(connection);
            ADD_FAILURE() << "the statement was not ended";
        } catch (const data::Cancelled&) {
        } catch (const data::DbError& e) {
            ADD_FAILURE() << "ended as a failure: " << e.what() << " " << e.sqlState();
        }
        canceller.join();
        if (reader.behindLock)
            locker.run("commit");
        EXPECT_EQ(countVisits(connection), visits) << "the next statement runs in full";
    }
}

// A request made while no statement runs ends the next one, until it is cleared.
TEST_F(Session, CancelBetweenStatementsEndsTheNextUntilCleared) {
    data::Connection connection;
    connection.open(params("izv-pending"));
    connection.cancelHandle().cancel();
    EXPECT_TRUE(connection.cancelRequested());
    EXPECT_THROW(countVisits(connection), data::Cancelled);
    EXPECT_EQ(countVisits(connection), visits) << "a request ends one statement only";
    connection.cancelHandle().cancel();
    connection.clearCancel();
    EXPECT_EQ(countVisits(connection), visits);
}

// The progress handler sees every row once, in rising counts, the last equal to the rows read by
// all streams since it was set; a cancel from inside it ends the stream even when the server has
// already sent every row.
TEST_F(Session, ProgressCountsEveryRowAndACancelFromItStopsTheStream) {
    data::Connection connection;
    connection.open(params("izv-progress"));
    std::vector<std::int64_t> seen;
    connection.setProgressHandler([&](std::int64_t rows) { seen.push_back(rows); });
    ASSERT_EQ(countVisits(connection), visits);
    ASSERT_EQ(countVisits(connection), visits);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), static_cast<std::int64_t>(2 * visits));

    const data::CancelHandle handle = connection.cancelHandle();
    connection.setProgressHandler([&](std::int64_t) { handle.cancel(); });
    EXPECT_THROW(countVisits(connection), data::Cancelled);
    connection.setProgressHandler({});
    EXPECT_EQ(countVisits(connection), visits);
}

TEST_F(Session, StatementTimeLimitEndsALongStatementAndTheNextOneRuns) {
    data::ConnectionParams p = params("izv-limit");
    p.statementTimeoutSeconds = 1;
    data::Connection connection;
    connection.open(p);
    EXPECT_THROW(countVisits(connection, visitQuery({"and pg_sleep(600) is not null"})), data::TimedOut);
    EXPECT_EQ(countVisits(connection), visits);
}

// Another session holds the visits table locked, as maintenance of the practice's own program
// may: the read ends when the lock time limit runs out, naming the table and that program.
TEST_F(Session, LockWaitEndsNamingTheTableAndTheOtherProgram) {
    data::ConnectionParams p = params("izv-lock");
    p.lockTimeoutSeconds = 1;
    data::Connection connection;
    connection.open(p);
    OtherSession upkeep(*db, "Upkeep tool");
    upkeep.run("begin");
    upkeep.run("lock table pregledi1 in access exclusive mode");
    try {
        countVisits(connection);
        ADD_FAILURE() << "the read did not stop";
    } catch (const data::LockWait& e) {
        EXPECT_EQ(e.table(), "pregledi1");
        EXPECT_EQ(e.holder(), "Upkeep tool");
        EXPECT_EQ(e.sqlState(), "55P03");
    }
    upkeep.run("commit");
    EXPECT_EQ(countVisits(connection), visits);
}

// The server ends the session (restart, an administrator): the next statement says the connection
// is lost, and after a reconnection with the same parameters the statements run again.
TEST_F(Session, ReconnectAfterTheServerEndedTheSession) {
    OtherSession admin(*db, "admin");
    for (const bool probeFirst : {false, true}) {
        SCOPED_TRACE(probeFirst ? "found by a check" : "found by a statement");
        data::Connection connection;
        connection.open(params("izv-lost"));
        ASSERT_EQ(countVisits(connection), visits);
        admin.run("select pg_terminate_backend(pid) from pg_stat_activity where application_name = 'izv-lost'");
        if (probeFirst) {
            EXPECT_FALSE(connection.check());
        } else {
            EXPECT_THROW(countVisits(connection), data::ConnectionLost);
        }
        EXPECT_TRUE(connection.broken());
        EXPECT_FALSE(connection.isOpen());
        connection.reconnect();
        EXPECT_FALSE(connection.broken());
        EXPECT_EQ(connection.params().applicationName, "izv-lost");
        EXPECT_EQ(countVisits(connection), visits);
        EXPECT_TRUE(connection.check());
    }
}

TEST_F(Session, RowEstimateIsNearTheCount) {
    data::Connection connection;
    connection.open(params("izv-estimate"));
    data::QueryCatalogue catalogue;
    for (data::Query* query : {&catalogue.qPosetaDecaGrad, &catalogue.qIzvestajDeca}) {
        SCOPED_TRACE(query->name());
        query->bindDate("datumod", 2024y / 1 / 1);
        query->bindDate("datumdo", 2024y / 12 / 31);
        const std::string statement = data::VisitStream::statement(connection, *query, data::MorbidityFields);
        const auto estimate = static_cast<double>(data::estimateRows(connection, statement));
        const auto count = static_cast<double>(countVisits(connection, *query));
        ASSERT_GT(count, 1000);
        EXPECT_GT(estimate, count / 3);
        EXPECT_LT(estimate, count * 3);
    }
}

// The words of the session's start-up: each setting there is one that every supported server
// knows, since a server refuses the whole connection for one it does not.
TEST(StartupOptions, NameOnlySettingsThatEverySupportedServerKnows) {
    // Settings of the oldest supported server, 9.6, that the program may want at start-up.
    const std::set<std::string> known96 = {"default_transaction_read_only", "datestyle", "statement_timeout",
                                           "lock_timeout", "client_encoding", "idle_in_transaction_session_timeout",
                                           "search_path", "intervalstyle", "timezone", "extra_float_digits",
                                           "parallel_tuple_cost"};
    for (const int limit : {0, 1, 300}) {
        data::ConnectionParams p;
        p.statementTimeoutSeconds = limit;
        std::istringstream words(data::startupOptions(p));
        std::string word;
        int settings = 0;
        while (words >> word) {
            ASSERT_EQ(word, "-c");
            ASSERT_TRUE(words >> word);
            std::string name = word.substr(0, word.find('='));
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            EXPECT_TRUE(known96.count(name)) << name << " is not known to every supported server";
            ++settings;
        }
        EXPECT_GE(settings, 3);
    }
}

// What the session runs with, as the server reports it.
TEST_F(Session, SessionSettings) {
    data::Connection connection;
    connection.open(params("izv-settings"));
    const auto show = [&](const std::string& name) {
        data::ResultSet result(connection, data::Query("qShow", {"show " + name}));
        return result.text(0, 0);
    };
    EXPECT_EQ(show("statement_timeout"), "5min");
    EXPECT_EQ(show("lock_timeout"), "30s");
    EXPECT_EQ(show("default_transaction_read_only"), "on");
    EXPECT_EQ(show("parallel_tuple_cost"), "0.01");
    if (connection.serverVersion() >= 110000) {
        EXPECT_EQ(show("jit"), "off");
    }
    std::map<std::string, std::string> conninfo;
    PQconninfoOption* options = PQconninfo(connection.handle());
    for (PQconninfoOption* o = options; o && o->keyword; ++o)
        conninfo[o->keyword] = o->val ? o->val : "";
    PQconninfoFree(options);
    EXPECT_EQ(conninfo["keepalives"], "1");
    EXPECT_EQ(conninfo["keepalives_idle"], "30");
    EXPECT_EQ(conninfo["keepalives_interval"], "10");
    EXPECT_EQ(conninfo["keepalives_count"], "3");
}

} // namespace
