#pragma once

#include "app/runs/backgroundwork.h"
#include "data/connection.h"
#include "data/connectionparams.h"
#include "reports/audit/accounting.h"
#include "reports/audit/runaccount.h"
#include "reports/celltexts.h"
#include "reports/morbidity/morbidityrun.h"
#include "reports/visits/visitsrun.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

using FormId = std::variant<reports::morbidity::MorbidityForm, reports::visits::VisitsForm>;

// What a finished run hands back to the window. Further parts of a run's outcome are added
// here as members.
struct RunResult {
    struct Filled {
        FormId form;
        reports::CellTexts cells;
        // What became of every visit the run read; none for a run that does not account.
        std::optional<reports::audit::RunAccount> account;
    };
    std::vector<Filled> forms; // in the order the run was asked for
    // Characters of the database's text that could not be read in its encoding: the forms show
    // a replacement mark in their place.
    data::TextWarning unreadableText;
    // When every form came out empty because the period holds no visit: the practice's first and
    // last visit day, for the user to hear before the forms are shown.
    std::optional<reports::audit::PeriodFacts> emptyPeriod;
};

// Why a run ended without a result.
struct RunFailure {
    bool connecting = false; // the run's own connection could not be opened
    // Connecting: the client library's text. Otherwise what the user reads: a database failure
    // explained, or the conversion's own text.
    std::string message;
    data::ConnectionParams params;
    std::string details; // the server's or the client library's own text, where there is one

    // What the user reads: a connection that could not be opened in the sentence that gives its
    // cause in the main window, without the client library's words.
    QString text() const;
    // The server's or the client library's own words, for the details.
    QString detailText() const;
};

// What a job sees on the run's thread.
class RunContext {
public:
    const data::Connection& connection() const { return m_connection; }
    // Adds to the number of visit rows the run expects to read (the planner's estimate).
    void addEstimate(std::int64_t rows) { m_estimate += rows; }

private:
    friend class RunController;
    data::Connection m_connection;
    std::atomic<std::int64_t> m_estimate{0};
};

using RunJob = std::function<RunResult(RunContext&)>;

// Runs one report job at a time off the window's thread. The job takes its inputs by value
// and works on a connection of its own, opened for the run and closed after it; progress
// comes back as a queued signal. Nothing here waits on the server: Cancel asks the server to
// end the statement from a thread of its own and ends the run for the window at once; the
// run's thread finishes the statement, closes its connection and ends on its own, its outcome
// dropped. Lives on the window's thread; its signals arrive there.
class RunController : public QObject {
    Q_OBJECT
public:
    explicit RunController(QObject* parent = nullptr);
    // Abandons a run still going.
    ~RunController() override;

    // Starts the job; refused (false) while a run of this controller is going.
    bool start(const data::ConnectionParams& params, RunJob job);
    bool isRunning() const { return m_shared != nullptr; }

    // Asks the running statement to end and ends the run with cancelled(), before this returns.
    // Safe to call when nothing runs.
    void cancel();
    // As cancel(), without a signal.
    void abandon();

signals:
    // Visit rows read so far and the rows expected (0 while unknown).
    void progressed(qint64 rowsRead, qint64 estimate);
    void finished(const app::RunResult& result);
    void failed(const app::RunFailure& failure);
    void cancelled();

private:
    struct Shared;
    void collect(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> m_shared; // of the run going, if any
    AnswerBox m_answers{this};
};

} // namespace app
