/*
 * Runs a database job through a RunController while a window-modal dialog reports its progress,
 * and supplies the register's windows with message boxes and the current day. start() builds the
 * object, connects the controller's three outcomes to one shared cleanup, and then starts the job,
 * so that no outcome can come before its handler. The cleanup closes the dialog and emits ended()
 * before the caller's done or the failure message runs.
 */
#include "app/register/backgroundread.h"

#include "app/shared/dates.h"

#include <QMessageBox>
#include <QProgressDialog>

#include <algorithm>

namespace app::registerui {

std::chrono::year_month_day RegisterServices::day() const {
    return today ? today() : localToday();
}

bool RegisterServices::question(QWidget* parent, const QString& text) const {
    // A function set in the services replaces the message box. In the box only the Yes button
    // counts as consent; closing it is a no.
    if (ask)
        return ask(parent, text);
    return QMessageBox::question(parent, BackgroundRead::tr("Register of forms"), text) == QMessageBox::Yes;
}

void RegisterServices::failure(QWidget* parent, const QString& text, const QString& details) const {
    if (fail) {
        fail(parent, text, details);
        return;
    }
    QMessageBox box(QMessageBox::Warning, BackgroundRead::tr("Register of forms"), text, QMessageBox::Ok, parent);
    box.setDetailedText(details);
    box.exec();
}

// Carries over the choices but not the form, which callers pass beside the request.
reports::morbidity::MorbidityRequest requestOf(const reports::forms::FilledForm& filled) {
    reports::morbidity::MorbidityRequest request;
    request.period = filled.period;
    request.doctor = filled.doctor;
    request.settlement = filled.settlement;
    return request;
}

BackgroundRead::BackgroundRead(QWidget* parent, const QString& label)
    : QObject(parent), m_runs(new RunController(this)),
      m_progress(new QProgressDialog(label, tr("Cancel"), 0, 0, parent)), m_label(label) {
    m_progress->setObjectName(QStringLiteral("readProgress"));
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(300);
    // The cleanup in start() ends the dialog, not a full bar.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    connect(m_progress, &QProgressDialog::canceled, this, &BackgroundRead::cancel);
    connect(m_runs, &RunController::progressed, this, [this](qint64 read, qint64 estimate) {
        // The estimate is the planner's: the bar never runs past its end.
        if (estimate > 0) {
            // Until an estimate arrives the range 0 to 0 shows a busy bar. With 6000 visits
            // estimated, 1500 read set 250 of 1000; 7000 read would give 1166 and are held at 999.
            m_progress->setMaximum(1000);
            m_progress->setValue(static_cast<int>(std::min<qint64>(999, read * 1000 / estimate)));
        }
        m_progress->setLabelText(tr("%1\n%2 visits read").arg(m_label).arg(read));
    });
}

BackgroundRead* BackgroundRead::start(const RegisterServices& services, RunJob job, QWidget* parent,
                                      const QString& label, std::function<void()> done) {
    auto* read = new BackgroundRead(parent, label);
    auto end = [read] {
        // Cancelled, the dialog no longer shows itself once its delay has passed: a read that
        // ended sooner would otherwise bring it up over whatever its end opens (a question).
        read->m_progress->cancel();
        read->m_progress->hide();
        read->m_progress->deleteLater();
        emit read->ended();
        read->deleteLater();
    };
    connect(read->m_runs, &RunController::finished, read, [end, done = std::move(done)](const RunResult&) {
        end();
        done();
    });
    connect(read->m_runs, &RunController::failed, read, [end, services, parent](const RunFailure& failure) {
        end();
        services.failure(parent, tr("The database could not be read.") + QStringLiteral("\n\n") + failure.text(),
                         failure.detailText());
    });
    connect(read->m_runs, &RunController::cancelled, read, end);
    // This branch calls neither done nor failure(), so the caller has to check for null.
    if (!read->m_runs->start(services.params, std::move(job))) {
        read->m_progress->deleteLater();
        read->deleteLater();
        return nullptr;
    }
    return read;
}

void BackgroundRead::cancel() {
    m_runs->cancel();
}

} // namespace app::registerui
