#pragma once

#include "app/runs/runcontroller.h"
#include "app/register/registerservices.h"

#include <QObject>
#include <QString>

#include <functional>

class QProgressDialog;
class QWidget;

namespace app::registerui {

// One read of the database off the window's thread, on a connection of its own: a window-modal
// progress dialog with the visits read so far and Cancel while it runs. When the job has ended,
// `done` runs on the window's thread; a failure is shown, a cancelled read ends without a word.
// Deletes itself when the read has ended.
class BackgroundRead : public QObject {
    Q_OBJECT
public:
    // Returns the read, or null when it could not start.
    static BackgroundRead* start(const RegisterServices& services, RunJob job, QWidget* parent, const QString& label,
                                 std::function<void()> done);

    // Asks the read to end (the progress dialog's Cancel).
    void cancel();

signals:
    // The read ended: done, failed or cancelled.
    void ended();

private:
    BackgroundRead(QWidget* parent, const QString& label);
    RunController* m_runs;
    QProgressDialog* m_progress;
    QString m_label;
};

} // namespace app::registerui
