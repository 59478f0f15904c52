/*
 * Reads the account of a run's visits when a panel first asks for it, and shows it. One
 * RunAccounts can serve several panels: it starts its job once, keeps the accounts or the failure,
 * and emits changed at the end. Its state goes from Waiting to Reading, then to Ready or Failed,
 * and does not go back. A panel shows a progress bar until the end and then builds its lasting
 * content from the shared state.
 */
#include "app/main/runaccounts.h"

#include "app/explain/accountpanel.h"
#include "app/explain/explainedtables.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

RunAccounts::RunAccounts(const data::ConnectionParams& params, RunJob job, std::vector<reports::CellTexts> shown)
    : m_params(params), m_job(std::move(job)), m_shown(std::move(shown)) {
    connect(&m_runs, &RunController::progressed, this, &RunAccounts::progressed);
    connect(&m_runs, &RunController::finished, this, [this](const RunResult& result) {
        for (std::size_t i = 0; i < result.forms.size(); ++i) {
            m_accounts.push_back(result.forms[i].account);
            // A form counts as changed when its cells differ from those shown, or when none were
            // given for it: with one form shown, index 1 and up are marked.
            m_changed.push_back(i >= m_shown.size() || result.forms[i].cells != m_shown[i]);
        }
        // The state is set before the signal, as the panels read it in their slot.
        m_state = State::Ready;
        emit changed();
    });
    connect(&m_runs, &RunController::failed, this, [this](const RunFailure& failure) {
        m_failure = tr("The account of the visits could not be read.") + u'\n' + failure.text();
        m_failureDetails = failure.detailText();
        m_state = State::Failed;
        emit changed();
    });
    // No details are stored here, so the panel offers no details button for a cancelled run.
    connect(&m_runs, &RunController::cancelled, this, [this] {
        m_failure = tr("The account of the visits was not read to its end.");
        m_state = State::Failed;
        emit changed();
    });
}

void RunAccounts::request() {
    // Lets every panel ask on its own: calls after the first do nothing, and a failed read is not
    // tried again.
    if (m_state != State::Waiting)
        return;
    m_state = State::Reading;
    if (!m_runs.start(m_params, m_job)) {
        m_failure = tr("The account of the visits could not be read.");
        m_state = State::Failed;
        emit changed();
    }
}

const reports::audit::RunAccount* RunAccounts::account(std::size_t form) const {
    // Null until the read has succeeded, and for a form without an account. The pointer leads into
    // this object and must not outlive it.
    if (m_state != State::Ready || form >= m_accounts.size() || !m_accounts[form])
        return nullptr;
    return &*m_accounts[form];
}

bool RunAccounts::formChanged(std::size_t form) const {
    return form < m_changed.size() && m_changed[form];
}

PendingAccountPanel::PendingAccountPanel(std::shared_ptr<RunAccounts> accounts, std::size_t form, QWidget* parent)
    : QWidget(parent), m_accounts(std::move(accounts)), m_form(form), m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("pendingAccountPanel"));
    setMinimumWidth(260);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // A panel opened after the read has ended skips this part and gets its content from update()
    // below.
    if (m_accounts->state() == RunAccounts::State::Waiting || m_accounts->state() == RunAccounts::State::Reading) {
        m_waiting = new QWidget;
        auto* waiting = new QVBoxLayout(m_waiting);
        auto* text = new QLabel(tr("The account of the visits is being read: the form is complete, the account "
                                   "says what became of every visit the run read."));
        text->setWordWrap(true);
        auto* bar = new QProgressBar;
        // An empty range makes the bar a busy sign until the first estimate above zero arrives.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        waiting->addWidget(text);
        waiting->addWidget(bar);
        m_layout->addWidget(m_waiting);
        m_layout->addStretch(1);
        // The bar is the context object, so the connection ends when update() deletes it.
        connect(m_accounts.get(), &RunAccounts::progressed, bar, [bar](qint64 rows, qint64 estimate) {
            // Past the planner's estimate the bar stands just short of its end.
            if (estimate <= 0)
                return;
            bar->setRange(0, 1000);
            // In thousandths: 3000 rows of an estimated 4000 give 750, while 5000 would give 1250
            // and are held at 999.
            bar->setValue(static_cast<int>(std::min<qint64>(999, rows * 1000 / estimate)));
        });
    }
    // Connected before request(), which emits changed from inside the call when the run does not
    // start.
    connect(m_accounts.get(), &RunAccounts::changed, this, &PendingAccountPanel::update);
    update();
    m_accounts->request();
}

// Swaps the waiting part for the account or the failure once the read has ended. It hides
// QWidget::update(), so a call by this name here rebuilds the content and does not ask for a
// repaint.
void PendingAccountPanel::update() {
    const RunAccounts::State state = m_accounts->state();
    if (state == RunAccounts::State::Waiting || state == RunAccounts::State::Reading)
        return;
    // The widget is deleted by itself, because deleting a layout item, as the loop below does with
    // the stretch, leaves the item's widget alive.
    delete m_waiting;
    m_waiting = nullptr;
    while (QLayoutItem* item = m_layout->takeAt(0))
        delete item;
    if (const reports::audit::RunAccount* account = m_accounts->account(m_form)) {
        if (m_accounts->formChanged(m_form)) {
            auto* stale = new QLabel(tr("The visits changed after the form was counted: this account is of the "
                                        "visits as they are now. Run the form again for a form and an account that "
                                        "agree."));
            stale->setObjectName(QStringLiteral("accountStale"));
            stale->setWordWrap(true);
            stale->setContentsMargins(9, 9, 9, 0);
            QFont bold = stale->font();
            bold.setBold(true);
            stale->setFont(bold);
            m_layout->addWidget(stale);
        }
        m_layout->addWidget(new explain::AccountPanel(explain::ExplainedTables::account(*account)));
        return;
    }
    // Reached after a failed read, and also when the read succeeded but holds no account for this
    // form; the second text is for that case.
    auto* text = new QLabel(state == RunAccounts::State::Failed ? m_accounts->failure()
                                                                : tr("The account of the visits could not be read."));
    text->setObjectName(QStringLiteral("accountFailure"));
    text->setWordWrap(true);
    text->setContentsMargins(9, 9, 9, 0);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_layout->addWidget(text);
    if (state == RunAccounts::State::Failed && !m_accounts->failureDetails().isEmpty())
        addDetails(m_accounts->failureDetails());
    m_layout->addStretch(1);
}

namespace {

// A message box's own button text, as the toolkit's catalogue translates it for every message box.
QString messageBoxText(const char* text) {
    return QCoreApplication::translate("QMessageBox", text);
}

} // namespace

// The server's own words under a button that shows and hides them, as message boxes keep them.
void PendingAccountPanel::addDetails(const QString& details) {
    auto* toggle = new QPushButton(messageBoxText("Show Details..."));
    toggle->setObjectName(QStringLiteral("accountFailureDetailsButton"));
    toggle->setCheckable(true);
    auto* words = new QPlainTextEdit(details);
    words->setObjectName(QStringLiteral("accountFailureDetails"));
    words->setReadOnly(true);
    // Hidden explicitly to match the unchecked button; otherwise the words would appear together
    // with the panel.
    words->hide();
    connect(toggle, &QPushButton::toggled, words, [toggle, words](bool shown) {
        words->setVisible(shown);
        toggle->setText(messageBoxText(shown ? "Hide Details..." : "Show Details..."));
    });
    auto* row = new QHBoxLayout;
    row->setContentsMargins(9, 0, 9, 0);
    row->addWidget(toggle);
    row->addStretch(1);
    m_layout->addLayout(row);
    m_layout->addWidget(words);
}

} // namespace app
