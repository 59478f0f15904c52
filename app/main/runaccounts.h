#pragma once

#include "app/runs/runcontroller.h"
#include "data/connectionparams.h"
#include "reports/audit/runaccount.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace app {

// The accounts of the forms of a run already shown, read once on demand off the window's thread:
// the same forms and choices run again with their account. The filled forms come from the run
// that only counts, so they show at its speed; the account follows while the user reads them.
class RunAccounts : public QObject {
    Q_OBJECT

public:
    // job: the run's job with its account on, giving the forms in the order of the preview's items;
    // shown: the cells of those forms as the preview shows them.
    RunAccounts(const data::ConnectionParams& params, RunJob job, std::vector<reports::CellTexts> shown);

    enum class State { Waiting, Reading, Ready, Failed };
    State state() const { return m_state; }

    // Starts the read the first time; later calls do nothing.
    void request();

    // The account of the run's form at this position; none until Ready.
    const reports::audit::RunAccount* account(std::size_t form) const;
    // Why the account could not be read (Failed).
    const QString& failure() const { return m_failure; }
    // The server's or the client library's own words for it; empty when there are none.
    const QString& failureDetails() const { return m_failureDetails; }
    // Whether the read filled the form otherwise than the preview shows it: the visits changed in
    // between, and the account is of the visits as they are now.
    bool formChanged(std::size_t form) const;

signals:
    // The read advanced (rows read, rows expected, 0 while unknown) or ended.
    void progressed(qint64 rowsRead, qint64 estimate);
    void changed();

private:
    data::ConnectionParams m_params;
    RunJob m_job;
    RunController m_runs;
    State m_state = State::Waiting;
    std::vector<reports::CellTexts> m_shown;
    std::vector<std::optional<reports::audit::RunAccount>> m_accounts;
    std::vector<bool> m_changed;
    QString m_failure;
    QString m_failureDetails;
};

// The panel beside a form in the preview: while the account is read, a line that says so with the
// read's progress; then the account, or the sentence why it could not be read. Starts the read.
class PendingAccountPanel : public QWidget {
    Q_OBJECT

public:
    PendingAccountPanel(std::shared_ptr<RunAccounts> accounts, std::size_t form, QWidget* parent = nullptr);

private:
    void update();
    void addDetails(const QString& details);
    std::shared_ptr<RunAccounts> m_accounts;
    std::size_t m_form;
    QVBoxLayout* m_layout;
    QWidget* m_waiting = nullptr; // the line and bar shown while the account is read
};

} // namespace app
