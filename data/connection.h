#pragma once

#include "data/connectionparams.h"

#include <memory>
#include <string>

struct pg_conn;

namespace data {

// The program's single database session. Read-only: every transaction of the session is
// read-only, so the program cannot write even by mistake.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Throws DbError with the client library's message when connecting fails.
    void open(const ConnectionParams& params);
    void close();
    bool isOpen() const;

    // The parameters of the last open, also after a failed one (for a second attempt).
    const ConnectionParams& params() const { return m_params; }

    // Valid while open. Only the data layer uses it.
    pg_conn* handle() const;

    // A text literal quoted by the client library for this session's encoding and settings.
    std::string quoteLiteral(const std::string& text) const;

private:
    struct Deleter {
        void operator()(pg_conn* conn) const;
    };
    std::unique_ptr<pg_conn, Deleter> m_conn;
    ConnectionParams m_params;
};

} // namespace data
