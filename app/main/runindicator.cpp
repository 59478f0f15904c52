/*
 * Shows how far a run has got and lets the user cancel it. begin() resets the bar and arms a
 * single-shot timer, setProgress() moves the bar, and end() stops the timer and hides the widget.
 * Only the timer shows the widget here, so a run that ends within 500 ms leaves it hidden. Cancel
 * just emits a signal: the widget stays until end() is called.
 */
#include "app/main/runindicator.h"

#include "app/shared/dates.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace app {

namespace {

constexpr int ShowAfterMs = 500;
constexpr int Steps = 1000;

} // namespace

RunIndicator::RunIndicator(QWidget* parent)
    : QWidget(parent), m_bar(new QProgressBar(this)), m_cancel(new QPushButton(tr("Cancel"), this)),
      m_delay(new QTimer(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_bar, 1);
    row->addWidget(m_cancel);
    m_bar->setObjectName(QStringLiteral("runProgress"));
    m_bar->setAccessibleName(tr("Visits read"));
    m_bar->setTextVisible(true);
    m_cancel->setObjectName(QStringLiteral("btnCancelRun"));
    m_cancel->setAccessibleName(tr("Cancel the report"));
    m_delay->setSingleShot(true);
    m_delay->setInterval(ShowAfterMs);
    connect(m_delay, &QTimer::timeout, this, &QWidget::show);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // One click per run is enough; begin() enables the button again.
        m_cancel->setEnabled(false);
        emit cancelRequested();
    });
    hide();
}

void RunIndicator::begin() {
    // An empty range (0 to 0) puts QProgressBar in its busy state until an estimate arrives.
    m_bar->setRange(0, 0);
    m_bar->setValue(0);
    m_bar->setToolTip({});
    m_cancel->setEnabled(true);
    m_delay->start();
}

void RunIndicator::setProgress(qint64 rowsRead, qint64 estimate) {
    if (estimate <= 0) {
        m_bar->setRange(0, 0);
    } else {
        m_bar->setRange(0, Steps);
        // The planner's estimate can fall short; the bar then waits near its end.
        const double share = std::min(0.99, static_cast<double>(rowsRead) / static_cast<double>(estimate));
        // 500 rows of 2000 expected give 0.25 and the value 250; 3000 of 2000 are held at 990.
        m_bar->setValue(static_cast<int>(share * Steps));
    }
    const QString read = tr("%1 visits read").arg(countText(rowsRead));
    m_bar->setToolTip(read);
    m_bar->setAccessibleDescription(read);
}

void RunIndicator::end() {
    // A timer left running would show the indicator after the run is over.
    m_delay->stop();
    hide();
}

} // namespace app
