#pragma once

#include "app/register/registerservices.h"
#include "register/formregister.h"
#include "register/recorddiff.h"

#include <QWidget>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace app::registerui {

// Beside a form opened from the register: what the record is, and on request what changed since
// ("What changed since"): the form run again on today's data off the window's thread, the
// changed cells marked on the page, one sentence a changed cell, and for a chosen changed cell
// the visits behind it now.
class RecordChangesPanel : public QWidget {
    Q_OBJECT
public:
    // The record with its visits.
    RecordChangesPanel(registry::Record record, RegisterServices services, QWidget* parent = nullptr);

    // Runs the form again and compares; the outcome is shown when the read has ended.
    void findChanges();
    // Opens the visits behind the chosen changed cell.
    void openVisits();

    const std::optional<registry::RecordDiff>& diff() const { return m_diff; }
    QPushButton* changesButton() const { return m_changes; }
    QListWidget* sentences() const { return m_sentences; }
    QPushButton* visitsButton() const { return m_visits; }

signals:
    // What changed has been found and shown.
    void changesShown();

private:
    void showChanges(registry::RecordDiff diff);

    registry::Record m_record;
    RegisterServices m_services;
    std::optional<registry::RecordDiff> m_diff;
    QPushButton* m_changes;
    QListWidget* m_sentences;
    QPushButton* m_visits;
};

} // namespace app::registerui
