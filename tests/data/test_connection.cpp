#include "data/dberror.h"
#include "data/estimaterows.h"
#include "data/querycatalogue.h"
#include "data/resultset.h"
#include "data/visitstream.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// The words of the session's start-up: each setting there is one that every server knows, also
// one older than the program supports, since a server refuses the whole connection for a setting
// it does not know: an old server must be told apart by its version, after connecting.
TEST(StartupOptions, NameOnlySettingsThatEveryServerKnows) {
    // Settings that servers long before 9.6 know (lock_timeout came with 9.3, parallel_tuple_cost
    // with 9.6: neither belongs here).
    const std::set<std::string> known96 = {"default_transaction_read_only", "datestyle", "statement_timeout",
                                           "client_encoding", "search_path", "timezone", "extra_float_digits"};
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

// A server that speaks just enough of the protocol to start one session: it reports the version
// it is given and, if asked, a warning while the session starts, and answers every statement
// with "SET". It keeps the start-up options the client sent.
class FakeServer {
public:
    FakeServer(std::string version, std::string warning) : m_version(std::move(version)), m_warning(std::move(warning)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeServer() {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    data::ConnectionParams params() const {
        data::ConnectionParams p;
        p.host = "127.0.0.1";
        p.port = std::to_string(m_port);
        p.user = "rv_user";
        p.connectTimeoutSeconds = 10;
        return p;
    }
    // Read once the session has started.
    std::string options;

private:
    static bool readAll(int fd, char* to, std::size_t n) {
        while (n > 0) {
            const ssize_t got = ::read(fd, to, n);
            if (got <= 0)
                return false;
            to += got;
            n -= static_cast<std::size_t>(got);
        }
        return true;
    }
    static std::uint32_t int32(const char* p) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return ntohl(v);
    }
    static void message(std::string& out, char type, const std::string& body) {
        out += type;
        const std::uint32_t length = htonl(static_cast<std::uint32_t>(body.size() + 4));
        out.append(reinterpret_cast<const char*>(&length), 4);
        out += body;
    }
    static std::string z(const std::string& text) { return text + '\0'; }
    static void send(int fd, const std::string& bytes) {
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    void serve() {
        const int fd = ::accept(m_listener, nullptr, nullptr);
        if (fd < 0)
            return;
        for (;;) {
            char head[8];
            if (!readAll(fd, head, 8))
                break;
            std::string body(int32(head) - 8, '\0');
            if (!readAll(fd, body.data(), body.size()))
                break;
            const std::uint32_t code = int32(head + 4);
            if (code == 80877103 || code == 80877104) { // encryption requests: refused
                send(fd, "N");
                continue;
            }
            // The start-up message: name and value pairs.
            for (std::size_t at = 0; at < body.size() && body[at] != '\0';) {
                const std::string name = body.c_str() + at;
                at += name.size() + 1;
                const std::string value = body.c_str() + at;
                at += value.size() + 1;
                if (name == "options")
                    options = value;
            }
            std::string reply;
            message(reply, 'R', std::string("\0\0\0\0", 4));
            if (!m_warning.empty())
                message(reply, 'N', z("SWARNING") + z("VWARNING") + z("C01000") + z("M" + m_warning) + '\0');
            for (const auto& [name, value] : std::map<std::string, std::string>{{"server_version", m_version},
                                                                                 {"server_encoding", "UTF8"},
                                                                                 {"client_encoding", "UTF8"},
                                                                                 {"DateStyle", "ISO, DMY"},
                                                                                 {"integer_datetimes", "on"},
                                                                                 {"standard_conforming_strings", "on"}})
                message(reply, 'S', z(name) + z(value));
            message(reply, 'K', std::string("\0\0\0\1\0\0\0\2", 8));
            message(reply, 'Z', "I");
            send(fd, reply);
            break;
        }
        // Statements: each answered with "SET".
        for (;;) {
            char head[5];
            if (!readAll(fd, head, 5) || head[0] == 'X')
                break;
            std::string body(int32(head + 1) - 4, '\0');
            if (!readAll(fd, body.data(), body.size()))
                break;
            std::string reply;
            message(reply, 'C', z("SET"));
            message(reply, 'Z', "I");
            send(fd, reply);
        }
        ::close(fd);
    }

    std::string m_version;
    std::string m_warning;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

// An old server is refused by its version, after connecting, not by a start-up setting it does
// not know; a warning of the session's start is kept for the program to tell in its own words.
TEST(ServerVersion, AnOldServerIsToldByItsVersionAndStartupWarningsAreKept) {
    {
        FakeServer old("9.5.25", {});
        data::Connection connection;
        try {
            connection.open(old.params());
            ADD_FAILURE() << "a 9.5 server was accepted";
        } catch (const data::OldServer& e) {
            EXPECT_EQ(e.version(), "9.5.25");
            EXPECT_EQ(e.host(), "127.0.0.1");
        }
        EXPECT_FALSE(connection.isOpen());
    }
    {
        FakeServer current("15.4", "authenticated with an MD5-encrypted password");
        data::Connection connection;
        testing::internal::CaptureStderr();
        connection.open(current.params());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(connection.isOpen());
        EXPECT_EQ(err, "") << "the warning went to standard error";
        EXPECT_EQ(connection.takeStartupWarnings(),
                  std::vector<std::string>{"authenticated with an MD5-encrypted password"});
        EXPECT_TRUE(connection.takeStartupWarnings().empty());
        connection.close();
        EXPECT_EQ(current.options.find("lock_timeout"), std::string::npos) << current.options;
    }
}

} // namespace
