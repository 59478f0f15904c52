#include "app/runs/backgroundwork.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace app {

namespace {

std::atomic<int> running{0};

} // namespace

void BackgroundWork::start(std::function<void()> work) {
    ++running;
    std::thread([work = std::move(work)]() mutable {
        work();
        // What the work holds (a database connection, a cancel handle) is destroyed here, before
        // the work counts as ended: once none is pending the program may tear down the static
        // objects that closing a connection still uses.
        work = nullptr;
        --running;
    }).detach();
}

int BackgroundWork::pending() {
    return running.load();
}

void BackgroundWork::exitProcess(int status) {
    if (pending() == 0)
        std::exit(status);
    // A thread still waiting on the server may wake while static objects (the client library's
    // encryption state among them) are destroyed; the operating system ends it with the process.
    std::fflush(nullptr);
    std::_Exit(status);
}

struct AnswerBox::State {
    std::mutex mutex;
    QObject* owner = nullptr;
};

AnswerBox::AnswerBox(QObject* owner) : m_state(std::make_shared<State>()) {
    m_state->owner = owner;
    // The owner's posted calls are discarded when it is destroyed, after this.
    QObject::connect(
        owner, &QObject::destroyed, owner,
        [state = m_state] {
            const std::lock_guard lock(state->mutex);
            state->owner = nullptr;
        },
        Qt::DirectConnection);
}

void AnswerBox::post(std::function<void()> answer) const {
    const std::lock_guard lock(m_state->mutex);
    if (m_state->owner)
        QMetaObject::invokeMethod(m_state->owner, std::move(answer), Qt::QueuedConnection);
}

void AnswerBox::close() const {
    const std::lock_guard lock(m_state->mutex);
    m_state->owner = nullptr;
}

} // namespace app
