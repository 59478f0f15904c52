#pragma once

#include "data/cancelhandle.h"
#include "data/connectionparams.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;

namespace data {

class TextDecoder;

// The words for server settings that a session gets at its start, "-c name=value" each: only
// settings that every server knows, also one older than the program supports, so that such a
// server is told apart by its version after connecting rather than refusing the connection.
std::string startupOptions(const ConnectionParams& params);

// The oldest server the program reads from, as PQserverVersion gives it.
inline constexpr int OldestServerVersion = 90600;

// Characters of database text that could not be read in the database's encoding; each was read
// as the replacement mark U+FFFD.
struct TextWarning {
    std::int64_t replaced = 0;
    std::string example; // the first such text, as read
    // The database declares no encoding (SQL_ASCII): its text was read in textEncoding, UTF-8
    // unless the installation named another.
    bool undeclared = false;
    std::string textEncoding; // as the server names it ("UTF8", "WIN1251")
};

// The program's single database session. Read-only: every transaction of the session is
// read-only, so the program cannot write even by mistake. Used by one thread at a time; only
// the cancel handle may be used from another thread. Texts come from the database in UTF-8
// and go to it (parameters, literals) from UTF-8.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Throws DbError with the client library's message when connecting fails, OldServer for a
    // server older than OldestServerVersion.
    void open(const ConnectionParams& params);
    void close();
    bool isOpen() const;

    // Opens the session again with the parameters of the last open. Throws as open() does.
    void reconnect();
    // True when the session was opened and has since been lost (server restart, terminated
    // session, network fault): a statement failed with ConnectionLost. reconnect() helps.
    bool broken() const;
    // A round trip to the server that finds out a lost session before a command starts.
    // False when the session is not open (afterwards).
    bool check();

    // The parameters of the last open, also after a failed one (for a second attempt).
    const ConnectionParams& params() const { return m_params; }

    // The server's version as a number (90600 for 9.6, 150004 for 15.4); 0 when not open.
    int serverVersion() const;

    CancelHandle cancelHandle() const { return CancelHandle(m_cancel); }
    // Forgets a cancel request that no statement has taken yet; call before a new run.
    void clearCancel();
    bool cancelRequested() const;

    // Called on the reading thread every few thousand visit rows read and once at the end of
    // each stream, with the rows read by every stream of this connection since it was set.
    // Empty: nothing is called.
    void setProgressHandler(std::function<void(std::int64_t rowsRead)> handler);

    // What was replaced since the last take, and forgets it.
    TextWarning takeTextWarning();

    // The warnings the server sent while the session started (an old way of storing the
    // password, for example), in its own words, and forgets them.
    std::vector<std::string> takeStartupWarnings();

    // Valid while open. Only the data layer uses it.
    pg_conn* handle() const;

    // A UTF-8 text as a literal in the session's encoding, quoted by the client library for the
    // session's settings. Throws as sessionText() does.
    std::string quoteLiteral(std::string_view text) const;
    // A UTF-8 text in the session's encoding, for a value the server compares with stored text.
    // Throws DbError (SQLSTATE 22P05) when a character has no place in the database's encoding.
    std::string sessionText(std::string_view text) const;

    // For the data layer's readers: turns the session's text into UTF-8.
    const TextDecoder& decoder() const;
    void addRowsRead(std::int64_t rows) const;
    void noteReplaced(std::int64_t count, std::string_view text) const;
    // Throws Cancelled (and forgets the request) when a cancel is pending.
    void throwIfCancelled() const;
    // Throws the error type that fits a failed statement's SQLSTATE and the session's state.
    [[noreturn]] void fail(const std::string& message, const std::string& sqlState) const;

private:
    // A text the server sent outside a result's rows (a message, a lock's holder) in UTF-8.
    std::string sessionToUtf8(std::string_view text) const;

    struct Deleter {
        void operator()(pg_conn* conn) const;
    };
    std::unique_ptr<pg_conn, Deleter> m_conn;
    ConnectionParams m_params;
    std::unique_ptr<TextDecoder> m_decoder;
    std::string m_serverEncoding; // as the server names it, from the last open
    std::shared_ptr<detail::CancelState> m_cancel;
    std::function<void(std::int64_t)> m_progress;
    mutable std::int64_t m_rowsRead = 0;
    mutable TextWarning m_textWarning;
    std::vector<std::string> m_startupWarnings;
};

} // namespace data
