#include "app/runs/runcontroller.h"

#include "app/audit/accounttext.h"
#include "app/shared/databaseerror.h"
#include "data/cancelhandle.h"
#include "data/dberror.h"

#include <QThread>

#include <exception>
#include <optional>

namespace app {

// What the run's thread and the window's thread share.
struct RunController::Shared {
    std::atomic<bool> cancelRequested{false};
    std::atomic<bool> progressPosted{false};
    std::atomic<std::int64_t> rowsRead{0};
    std::atomic<std::int64_t> estimate{0};

    std::mutex mutex; // guards what follows
    std::optional<data::CancelHandle> cancelHandle;
    std::optional<RunResult> result;
    std::optional<RunFailure> failure;
};

RunController::RunController(QObject* parent) : QObject(parent) {}

RunController::~RunController() {
    cancelAndWait();
}

bool RunController::start(const data::ConnectionParams& params, RunJob job) {
    if (m_thread)
        return false;
    auto shared = std::make_shared<Shared>();
    m_shared = shared;
    m_thread = QThread::create([this, shared, params, job = std::move(job)] {
        RunContext context;
        try {
            context.m_connection.open(params);
        } catch (const data::DbError& e) {
            const std::lock_guard lock(shared->mutex);
            shared->failure = RunFailure{true, e.what(), params, {}};
            return;
        }
        {
            // A cancel asked for before the handle existed ends the first statement.
            const std::lock_guard lock(shared->mutex);
            shared->cancelHandle = context.m_connection.cancelHandle();
            if (shared->cancelRequested)
                shared->cancelHandle->cancel();
        }
        context.m_connection.setProgressHandler([this, shared, &context](std::int64_t rows) {
            shared->rowsRead = rows;
            shared->estimate = context.m_estimate.load();
            // One progress event waits in the window's queue at most.
            if (!shared->progressPosted.exchange(true))
                QMetaObject::invokeMethod(
                    this,
                    [this, shared] {
                        shared->progressPosted = false;
                        if (shared == m_shared)
                            emit progressed(shared->rowsRead.load(), shared->estimate.load());
                    },
                    Qt::QueuedConnection);
        });
        try {
            RunResult result = job(context);
            result.unreadableText = context.m_connection.takeTextWarning();
            const std::lock_guard lock(shared->mutex);
            shared->result = std::move(result);
        } catch (const data::Cancelled&) {
            // Ends as cancelled.
        } catch (const data::DbError& e) {
            // Lost connection, time limit, lock wait, an unreadable birth date: in a sentence.
            const std::lock_guard lock(shared->mutex);
            shared->failure = RunFailure{false, databaseErrorText(e).toStdString(), params, e.what()};
        } catch (const reports::UnreadableSexDigits& e) {
            // Names the personal number and the visit in the user's words.
            const std::lock_guard lock(shared->mutex);
            shared->failure = RunFailure{false, audit::AccountText::unreadableSexDigits(e).toStdString(), params, {}};
        } catch (const std::exception& e) {
            const std::lock_guard lock(shared->mutex);
            shared->failure = RunFailure{false, e.what(), params, {}};
        }
        const std::lock_guard lock(shared->mutex);
        shared->cancelHandle.reset();
    });
    connect(m_thread, &QThread::finished, this, &RunController::collect);
    m_thread->start();
    return true;
}

void RunController::cancel() {
    if (!m_shared)
        return;
    m_shared->cancelRequested = true;
    const std::lock_guard lock(m_shared->mutex);
    if (m_shared->cancelHandle)
        m_shared->cancelHandle->cancel();
}

void RunController::cancelAndWait() {
    if (!m_thread)
        return;
    cancel();
    m_thread->disconnect(this);
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_shared.reset();
}

// On the window's thread, once the run's thread has ended. A run the user cancelled ends as
// cancelled also when its statement had already delivered its last row.
void RunController::collect() {
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    const std::shared_ptr<Shared> shared = std::move(m_shared);
    if (shared->cancelRequested) {
        emit cancelled();
        return;
    }
    std::optional<RunResult> result;
    std::optional<RunFailure> failure;
    {
        const std::lock_guard lock(shared->mutex);
        result = std::move(shared->result);
        failure = std::move(shared->failure);
    }
    if (result)
        emit finished(*result);
    else if (failure)
        emit failed(*failure);
    else
        emit cancelled();
}

} // namespace app
