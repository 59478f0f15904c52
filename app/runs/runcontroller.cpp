#include "app/runs/runcontroller.h"

#include "app/audit/accounttext.h"
#include "app/shared/connectionproblem.h"
#include "app/shared/databaseerror.h"
#include "data/cancelhandle.h"
#include "data/dberror.h"

#include <exception>
#include <optional>

namespace app {

namespace {

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
}

} // namespace

QString RunFailure::text() const {
    return connecting ? connectionFailureCause(params, message) : utf8(message);
}

QString RunFailure::detailText() const {
    return utf8(connecting ? message : details);
}

// What the run's thread and the window's thread share. The run's thread holds it to its end,
// also after the window has let go of the run.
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

namespace {

// The request to end a statement goes out on a thread of its own: the client library waits
// until the server has taken it.
void sendCancel(const data::CancelHandle& handle) {
    BackgroundWork::start([handle] { handle.cancel(); });
}

} // namespace

RunController::RunController(QObject* parent) : QObject(parent) {}

RunController::~RunController() {
    m_answers.close();
    abandon();
}

bool RunController::start(const data::ConnectionParams& params, RunJob job) {
    if (m_shared)
        return false;
    auto shared = std::make_shared<Shared>();
    m_shared = shared;
    const AnswerBox answers = m_answers;
    BackgroundWork::start([this, answers, shared, params, job = std::move(job)] {
        RunContext context;
        // Only through the answer box, which delivers on the window's thread while this
        // controller lives; `this` is not touched here.
        const auto answer = [&] { answers.post([this, shared] { collect(shared); }); };
        try {
            context.m_connection.open(params);
        } catch (const data::DbError& e) {
            {
                const std::lock_guard lock(shared->mutex);
                shared->failure = RunFailure{true, e.what(), params, {}};
            }
            answer();
            return;
        }
        bool cancelledEarly = false;
        {
            const std::lock_guard lock(shared->mutex);
            shared->cancelHandle = context.m_connection.cancelHandle();
            cancelledEarly = shared->cancelRequested;
        }
        // A cancel asked for before the handle existed ends the first statement.
        if (cancelledEarly)
            context.m_connection.cancelHandle().cancel();
        context.m_connection.setProgressHandler([this, answers, shared, &context](std::int64_t rows) {
            shared->rowsRead = rows;
            shared->estimate = context.m_estimate.load();
            // One progress event waits in the window's queue at most.
            if (!shared->progressPosted.exchange(true))
                answers.post([this, shared] {
                    shared->progressPosted = false;
                    if (shared == m_shared)
                        emit progressed(shared->rowsRead.load(), shared->estimate.load());
                });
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
        {
            const std::lock_guard lock(shared->mutex);
            shared->cancelHandle.reset();
        }
        // The session ends here, on this thread, before the window hears of the outcome.
        context.m_connection.close();
        answer();
    });
    return true;
}

void RunController::cancel() {
    if (!m_shared)
        return;
    abandon();
    emit cancelled();
}

void RunController::abandon() {
    const std::shared_ptr<Shared> shared = std::move(m_shared);
    if (!shared)
        return;
    shared->cancelRequested = true;
    const std::lock_guard lock(shared->mutex);
    if (shared->cancelHandle)
        sendCancel(*shared->cancelHandle);
}

// On the window's thread, once the run's thread has its outcome. A run the window has let go of
// (cancelled, or a controller's earlier run) says nothing.
void RunController::collect(const std::shared_ptr<Shared>& shared) {
    if (shared != m_shared)
        return;
    m_shared.reset();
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
