#pragma once

#include "app/runs/backgroundwork.h"
#include "data/connection.h"
#include "data/connectionparams.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The doctors and the institution as the practice's database holds them.
struct Lookups {
    std::vector<data::Doctor> doctors;
    // Every doctor, those who have left too (the data check names them all).
    std::vector<data::Doctor> everyDoctor;
    data::Institution institution;
    // Why they could not be read, in the user's words and the server's; empty when read.
    QString error;
    QString details;
};

// The main window's own session with the server, kept for the doctor list and the institution.
// Before a command it is checked off the window's thread: a session lost (server restarted,
// network gone and back) or never opened is opened again there with the same parameters and
// the lists are read anew, and the window hears the answer on its own thread. The window's
// thread never waits for the server on its behalf.
class ServerSession : public QObject {
    Q_OBJECT
public:
    struct Answer {
        bool connected = false;
        std::string failure;            // the client library's text when the session could not be opened
        std::optional<Lookups> lookups; // read anew: the session was opened again
    };

    explicit ServerSession(QObject* parent = nullptr);

    // The session itself, for the window's start and for "connect again"; not while a check is
    // going.
    data::Connection& connection() { return *m_connection; }
    const data::Connection& connection() const { return *m_connection; }
    // The parameters of the last open, readable also while a check is going.
    const data::ConnectionParams& params() const { return m_params; }
    // To be called after the window has opened the session itself.
    void opened() { m_params = m_connection->params(); }
    bool isChecking() const { return m_checking; }

    // Reads the lists on the calling thread.
    static Lookups readLookups(const data::Connection& connection, const data::QueryCatalogue& catalogue);
    Lookups readLookups() const { return readLookups(*m_connection, m_catalogue); }

    // Checks the session off the window's thread. The answer first comes as answered(), then
    // `then` is called with whether the session is usable, both on the window's thread. Asked
    // while a check is going, it takes that check's answer.
    void check(std::function<void(bool connected)> then);
    // Opens the session anew with these parameters (the configuration file read again) off the
    // window's thread, and reads the lists; answered as a check is. Refused (false) while a check
    // is going.
    bool reopen(const data::ConnectionParams& params);
    // Ends the session. A session being checked is let go: its check's thread closes it, and
    // its answer is not heard.
    void close();

signals:
    void answered(const app::ServerSession::Answer& answer);

private:
    void start(std::optional<data::ConnectionParams> reopen);
    void take(const std::shared_ptr<data::Connection>& checked, const Answer& answer);

    std::shared_ptr<data::Connection> m_connection;
    data::ConnectionParams m_params;
    data::QueryCatalogue m_catalogue;
    bool m_checking = false;
    std::vector<std::function<void(bool)>> m_waiting;
    AnswerBox m_answers{this};
};

} // namespace app
