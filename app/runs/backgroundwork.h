#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace app {

// Work that may wait on the database server for as long as the server takes (a statement, a
// cancel request, a connection check, closing a session), done on a thread of its own so that
// the window's thread never waits on the network. Nobody joins such a thread: it holds its own
// state and ends when the server answers or the network gives up.
class BackgroundWork {
public:
    static void start(std::function<void()> work);
    // Work started and not yet ended; work has ended once it has returned and all it holds (its
    // copies of what it was given) has been destroyed.
    static int pending();
    // Ends the process with this status once the window has closed. Work still waiting on the
    // server does not hold the program open, and none of it runs on while the program's static
    // objects are torn down: with work pending, the process ends without tearing them down.
    [[noreturn]] static void exitProcess(int status);
};

// Where work off the window's thread delivers its answer: a call on the thread of the owner,
// made only while the owner lives. An answer that arrives after the owner is gone is dropped,
// so the work never touches a window that has closed. Copies share the owner.
class AnswerBox {
public:
    explicit AnswerBox(QObject* owner);
    // From any thread.
    void post(std::function<void()> answer) const;
    // No answer is delivered from now on (the owner stops listening before it is destroyed).
    void close() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace app
