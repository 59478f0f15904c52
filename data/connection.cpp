#include "data/connection.h"

#include "data/dberror.h"
#include "data/textdecoder.h"

#include <libpq-fe.h>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

namespace data {

namespace detail {

// What a cancel handle shares with its connection: the client library's cancel token of the
// current session (renewed on every open) and whether a cancel was asked for.
struct CancelState {
    std::mutex mutex;
    PGcancel* token = nullptr;
    std::atomic<bool> requested{false};

    void setToken(PGcancel* next) {
        std::lock_guard lock(mutex);
        if (token)
            PQfreeCancel(token);
        token = next;
    }
    ~CancelState() { setToken(nullptr); }
};

} // namespace detail

void CancelHandle::cancel() const {
    if (!m_state)
        return;
    m_state->requested = true;
    std::lock_guard lock(m_state->mutex);
    if (m_state->token) {
        char error[256];
        PQcancel(m_state->token, error, sizeof error);
    }
}

namespace {

std::string trimmedMessage(std::string message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message;
}

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// A table of this session's database that another session holds in a mode that keeps readers
// out, and that session's application name. Empty when none or when the lookup itself fails.
std::pair<std::string, std::string> lockHolder(PGconn* conn) {
    const char* sql = "select c.relname, coalesce(a.application_name, '') from pg_locks l "
                      "join pg_class c on c.oid = l.relation "
                      "left join pg_stat_activity a on a.pid = l.pid "
                      "where l.granted and l.mode = 'AccessExclusiveLock' and l.pid <> pg_backend_pid() "
                      "and l.database = (select oid from pg_database where datname = current_database()) "
                      "and c.relkind in ('r', 'v', 'm', 'p') "
                      "order by c.relname = 'pregledi1' desc, c.relname = 'osigurenici' desc, c.relname limit 1";
    ResultPtr result(PQexec(conn, sql));
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) == 0)
        return {};
    return {PQgetvalue(result.get(), 0, 0), PQgetvalue(result.get(), 0, 1)};
}

} // namespace

namespace {

// The lock time limit: a lock wait must end before the statement's own limit, or the server
// reports the time limit rather than the lock.
long long lockTimeoutMs(const ConnectionParams& params) {
    const long long statement = std::max(0, params.statementTimeoutSeconds) * 1000LL;
    long long lock = std::max(0, params.lockTimeoutSeconds) * 1000LL;
    if (statement > 0 && (lock == 0 || lock >= statement))
        lock = statement * 9 / 10;
    return lock;
}

// Settings that only newer servers know, set once the version is known to have them.
// A reading statement passes most rows of its scan on to this program, and the planner's
// default price for handing a row from a worker to the leader (0.1) makes it scan the
// period's visits in one process; handed on at a tenth of that, the scan and the join run in
// parallel workers while the leader only writes the rows out, which reads a year of visits
// in about half the time. Small statements stay serial: a parallel plan's setup cost is
// unchanged. Compiling plans to machine code costs more than it gains on these short scans.
std::string laterSettings(const ConnectionParams& params, int serverVersion) {
    std::string sql = "set parallel_tuple_cost = 0.01; set lock_timeout = " + std::to_string(lockTimeoutMs(params));
    if (serverVersion >= 110000)
        sql += "; set jit = off";
    return sql;
}

// Keeps what the server says while the session starts, instead of the client library's default
// of writing it on standard error.
void keepNotice(void* arg, const PGresult* notice) {
    auto* warnings = static_cast<std::vector<std::string>*>(arg);
    if (const char* text = PQresultErrorField(notice, PG_DIAG_MESSAGE_PRIMARY)) {
        std::string line = text;
        if (const char* detail = PQresultErrorField(notice, PG_DIAG_MESSAGE_DETAIL))
            line += std::string(" ") + detail;
        warnings->push_back(std::move(line));
    }
}

// Waits for the socket as the connection's start asks, up to the deadline. False on timeout.
bool waitForSocket(PGconn* conn, PostgresPollingStatusType status, std::chrono::steady_clock::time_point deadline) {
    const int socket = PQsocket(conn);
    if (socket < 0)
        return false;
    pollfd fd{static_cast<decltype(pollfd::fd)>(socket), static_cast<short>(status == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        const int timeout = static_cast<int>(std::min<long long>(left.count(), 60'000));
#ifdef _WIN32
        const int ready = WSAPoll(&fd, 1, timeout);
#else
        const int ready = ::poll(&fd, 1, timeout);
#endif
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

std::string startupOptions(const ConnectionParams& params) {
    // Read-only transactions; ISO dates so the text form of a date is unambiguous; the time
    // limit of a statement. Every other setting waits for the server's version.
    const long long statement = std::max(0, params.statementTimeoutSeconds) * 1000LL;
    return "-c default_transaction_read_only=on -c DateStyle=ISO -c statement_timeout=" + std::to_string(statement);
}

void Connection::Deleter::operator()(pg_conn* conn) const {
    PQfinish(conn);
}

Connection::Connection() : m_cancel(std::make_shared<detail::CancelState>()) {}
Connection::~Connection() {
    close();
}

void Connection::open(const ConnectionParams& params) {
    close();
    m_params = params;
    const std::string timeout = std::to_string(params.connectTimeoutSeconds);
    const std::string options = startupOptions(params);
    const std::string idle = std::to_string(params.keepalivesIdleSeconds);
    const std::string interval = std::to_string(params.keepalivesIntervalSeconds);
    const std::string count = std::to_string(params.keepalivesCount);
    // The client encoding is pinned here, whatever PGCLIENTENCODING says; after connecting it
    // becomes the database's own, and the text is decoded on this side.
    const std::array<const char*, 13> keywords = {"dbname",
                                                  "host",
                                                  "user",
                                                  "port",
                                                  "application_name",
                                                  "connect_timeout",
                                                  "options",
                                                  "client_encoding",
                                                  "keepalives",
                                                  "keepalives_idle",
                                                  "keepalives_interval",
                                                  "keepalives_count",
                                                  nullptr};
    const std::array<const char*, 13> values = {params.database.c_str(),
                                                params.host.c_str(),
                                                params.user.c_str(),
                                                params.port.c_str(),
                                                params.applicationName.c_str(),
                                                timeout.c_str(),
                                                options.c_str(),
                                                "UTF8",
                                                "1",
                                                idle.c_str(),
                                                interval.c_str(),
                                                count.c_str(),
                                                nullptr};
    // Started step by step, so that what the server says while starting the session is kept
    // from the first message on. The time limit covers the whole start, as the client library's
    // own connect_timeout does for one host.
    std::unique_ptr<pg_conn, Deleter> conn(PQconnectStartParams(keywords.data(), values.data(), 0));
    if (!conn)
        throw DbError("out of memory while connecting");
    m_startupWarnings.clear();
    const PQnoticeReceiver libraryReceiver = PQsetNoticeReceiver(conn.get(), keepNotice, &m_startupWarnings);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::seconds(params.connectTimeoutSeconds > 0 ? params.connectTimeoutSeconds : 3600);
    PostgresPollingStatusType polled = PQstatus(conn.get()) == CONNECTION_BAD ? PGRES_POLLING_FAILED
                                                                              : PGRES_POLLING_WRITING;
    while (polled != PGRES_POLLING_OK && polled != PGRES_POLLING_FAILED) {
        if (!waitForSocket(conn.get(), polled, deadline))
            throw DbError("timeout expired", "08001");
        polled = PQconnectPoll(conn.get());
    }
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw DbError(trimmedMessage(PQerrorMessage(conn.get())), "08001");
    // The session's statements' notices go where the client library sends them (its own
    // receiver takes no argument).
    PQsetNoticeReceiver(conn.get(), libraryReceiver, nullptr);
    if (PQserverVersion(conn.get()) < OldestServerVersion) {
        const char* version = PQparameterStatus(conn.get(), "server_version");
        const std::string shown = version ? version : "?";
        throw OldServer("PostgreSQL " + shown + " is older than 9.6", shown, PQhost(conn.get()));
    }
    {
        ResultPtr result(PQexec(conn.get(), laterSettings(params, PQserverVersion(conn.get())).c_str()));
        if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK)
            throw DbError(trimmedMessage(PQerrorMessage(conn.get())), "08001");
    }
    const char* serverEncoding = PQparameterStatus(conn.get(), "server_encoding");
    m_serverEncoding = serverEncoding ? serverEncoding : "UTF8";
    m_decoder = std::make_unique<TextDecoder>(m_serverEncoding, params.sqlAsciiEncoding);
    if (m_decoder->clientEncoding() != "UTF8" &&
        PQsetClientEncoding(conn.get(), m_decoder->clientEncoding().c_str()) != 0)
        m_decoder = std::make_unique<TextDecoder>("UTF8");
    m_cancel->setToken(PQgetCancel(conn.get()));
    m_conn = std::move(conn);
}

void Connection::close() {
    m_cancel->setToken(nullptr);
    m_conn.reset();
}

bool Connection::isOpen() const {
    return m_conn && PQstatus(m_conn.get()) == CONNECTION_OK;
}

void Connection::reconnect() {
    open(m_params);
}

bool Connection::broken() const {
    return m_conn && PQstatus(m_conn.get()) != CONNECTION_OK;
}

bool Connection::check() {
    if (!m_conn)
        return false;
    if (PQstatus(m_conn.get()) == CONNECTION_OK) {
        ResultPtr result(PQexec(m_conn.get(), ""));
    }
    return isOpen();
}

int Connection::serverVersion() const {
    return m_conn ? PQserverVersion(m_conn.get()) : 0;
}

void Connection::clearCancel() {
    m_cancel->requested = false;
}

bool Connection::cancelRequested() const {
    return m_cancel->requested;
}

void Connection::setProgressHandler(std::function<void(std::int64_t)> handler) {
    m_progress = std::move(handler);
    m_rowsRead = 0;
}

std::vector<std::string> Connection::takeStartupWarnings() {
    return std::exchange(m_startupWarnings, {});
}

TextWarning Connection::takeTextWarning() {
    TextWarning warning = std::exchange(m_textWarning, TextWarning{});
    warning.undeclared = m_serverEncoding == "SQL_ASCII";
    warning.textEncoding = decoder().textEncoding();
    return warning;
}

pg_conn* Connection::handle() const {
    if (!m_conn)
        throw DbError("the database connection is not open", "08003");
    return m_conn.get();
}

const TextDecoder& Connection::decoder() const {
    static const TextDecoder utf8("UTF8");
    return m_decoder ? *m_decoder : utf8;
}

std::string Connection::sessionText(std::string_view text) const {
    std::optional<std::string> encoded = decoder().encode(text);
    if (!encoded)
        throw DbError("the text \"" + std::string(text) + "\" holds a character that the database's encoding (" +
                          decoder().textEncoding() + ") has no place for",
                      "22P05");
    return std::move(*encoded);
}

std::string Connection::quoteLiteral(std::string_view text) const {
    const std::string encoded = sessionText(text);
    char* quoted = PQescapeLiteral(handle(), encoded.data(), encoded.size());
    if (!quoted)
        throw DbError(PQerrorMessage(handle()));
    std::string result(quoted);
    PQfreemem(quoted);
    return result;
}

void Connection::addRowsRead(std::int64_t rows) const {
    m_rowsRead += rows;
    if (m_progress)
        m_progress(m_rowsRead);
}

void Connection::noteReplaced(std::int64_t count, std::string_view text) const {
    if (count <= 0)
        return;
    if (m_textWarning.replaced == 0)
        m_textWarning.example = std::string(text);
    m_textWarning.replaced += count;
}

void Connection::throwIfCancelled() const {
    if (m_cancel->requested.exchange(false))
        throw Cancelled("canceling statement due to user request", "57014");
}

std::string Connection::sessionToUtf8(std::string_view text) const {
    std::string out;
    decoder().decode(text, out);
    return out;
}

void Connection::fail(const std::string& rawMessage, const std::string& sqlState) const {
    // The server writes its message in the session's encoding; it may quote stored text.
    const std::string message = sessionToUtf8(trimmedMessage(rawMessage));
    if (!m_conn || PQstatus(m_conn.get()) != CONNECTION_OK || sqlState.rfind("08", 0) == 0 || sqlState == "57P01" ||
        sqlState == "57P02" || sqlState == "57P03")
        throw ConnectionLost(message, sqlState.empty() ? "08006" : sqlState);
    if (sqlState == "57014") {
        // The server ends a statement with this state for a cancel request and for the
        // statement time limit alike; only this side knows whether it asked.
        if (m_cancel->requested.exchange(false))
            throw Cancelled(message, sqlState);
        throw TimedOut(message, sqlState);
    }
    if (sqlState == "55P03") {
        const auto [table, holder] = lockHolder(m_conn.get());
        throw LockWait(message, sqlState, sessionToUtf8(table), sessionToUtf8(holder));
    }
    if (sqlState == "42P01") {
        // The server names the relation in quotes, whatever the language of its messages.
        std::string table;
        if (const auto open = message.find('"'); open != std::string::npos) {
            if (const auto close = message.find('"', open + 1); close != std::string::npos)
                table = message.substr(open + 1, close - open - 1);
        }
        throw MissingTable(message, sqlState, table, PQhost(m_conn.get()), PQport(m_conn.get()), PQdb(m_conn.get()));
    }
    throw DbError(message, sqlState);
}

} // namespace data
