/*
 * Keeps one database session and checks or reopens it on a background thread. check() and reopen()
 * both go through start(), which sets m_checking and hands the work over; the thread posts an
 * Answer, and take() clears the flag, emits answered() and calls the waiting callbacks. Closing
 * during a check swaps in a new connection, by which take() recognises a late answer and drops it.
 */
#include "app/main/serversession.h"

#include "app/shared/databaseerror.h"
#include "data/dberror.h"

#include <exception>
#include <utility>

namespace app {

ServerSession::ServerSession(QObject* parent) : QObject(parent), m_connection(std::make_shared<data::Connection>()) {}

Lookups ServerSession::readLookups(const data::Connection& connection, const data::QueryCatalogue& catalogue) {
    Lookups lookups;
    try {
        // The first failure skips the reads after it; lists already read stay in the result beside
        // the error.
        lookups.doctors = data::loadDoctors(connection, catalogue.qLekar);
        lookups.everyDoctor = data::loadEveryDoctor(connection);
        lookups.institution = data::loadInstitution(connection, catalogue.qPZU);
    } catch (const data::DbError& e) {
        lookups.error = databaseErrorText(e);
        lookups.details = databaseErrorDetail(e);
    } catch (const std::exception& e) {
        lookups.error = QString::fromUtf8(e.what());
    }
    return lookups;
}

void ServerSession::check(std::function<void(bool)> then) {
    m_waiting.push_back(std::move(then));
    // While a check is going the callback is only queued, and take() serves it with the others.
    if (!m_checking)
        start(std::nullopt);
}

bool ServerSession::reopen(const data::ConnectionParams& params) {
    if (m_checking)
        return false;
    // Stored before the open is tried, so params() gives the new parameters even if it fails.
    m_params = params;
    start(params);
    return true;
}

// The checking thread holds the session while it checks; the window's thread does not touch it
// meanwhile.
void ServerSession::start(std::optional<data::ConnectionParams> reopen) {
    m_checking = true;
    // The thread's own shared pointer keeps the connection alive if close() replaces m_connection
    // meanwhile.
    BackgroundWork::start(
        [this, answers = m_answers, connection = m_connection, catalogue = m_catalogue, reopen = std::move(reopen)] {
            Answer answer;
            // New parameters always mean a new open. A session that passes the check is left as it
            // is, and its answer carries no lookups.
            answer.connected = !reopen && connection->isOpen() && connection->check();
            if (!answer.connected) {
                try {
                    if (reopen)
                        connection->open(*reopen);
                    else
                        connection->reconnect();
                    answer.connected = true;
                    answer.lookups = readLookups(*connection, catalogue);
                } catch (const data::DbError& e) {
                    answer.failure = e.what();
                }
            }
            // A session the window has let go of meanwhile is closed here, on this thread.
            answers.post([this, checked = std::weak_ptr(connection), answer] { take(checked.lock(), answer); });
        });
}

void ServerSession::take(const std::shared_ptr<data::Connection>& checked, const Answer& answer) {
    if (!checked || checked != m_connection)
        return;
    m_checking = false;
    emit answered(answer);
    // The list is emptied before the calls, so a callback may call check() again without changing
    // the list being walked.
    for (const std::function<void(bool)>& then : std::exchange(m_waiting, {}))
        then(answer.connected);
}

void ServerSession::close() {
    // Callers still waiting are dropped without being called.
    m_waiting.clear();
    if (m_checking) {
        m_checking = false;
        m_connection = std::make_shared<data::Connection>();
        return;
    }
    m_connection->close();
}

} // namespace app
