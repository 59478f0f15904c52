#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;
class QTimer;

namespace app {

// The progress of a panel's run and its Cancel button. Hidden until a run has gone on for
// half a second, so that quick runs show no flash; hidden again when the run ends.
class RunIndicator : public QWidget {
    Q_OBJECT
public:
    explicit RunIndicator(QWidget* parent);

    void begin();
    // Visit rows read and the rows expected (0: unknown, the bar then only shows activity).
    void setProgress(qint64 rowsRead, qint64 estimate);
    void end();

    QProgressBar* bar() const { return m_bar; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void cancelRequested();

private:
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    QTimer* m_delay;
};

} // namespace app
