#pragma once

#include <memory>

namespace data {

namespace detail {
struct CancelState;
}

// Asks the server to end the statement that a connection is running. Copyable; cancel() may be
// called from any thread, while the connection's own thread waits in a statement, and stays
// valid across a reconnection and after the connection is gone (it then does nothing).
class CancelHandle {
public:
    CancelHandle() = default;
    explicit CancelHandle(std::shared_ptr<detail::CancelState> state) : m_state(std::move(state)) {}

    // The running statement ends with data::Cancelled; when none runs, the next statement the
    // connection starts does, until Connection::clearCancel().
    void cancel() const;

private:
    std::shared_ptr<detail::CancelState> m_state;
};

} // namespace data
