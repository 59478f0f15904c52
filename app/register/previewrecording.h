#pragma once

#include "app/register/registerservices.h"
#include "register/formregister.h"
#include "register/recording.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <vector>

class QAction;
class QToolBar;

namespace app {
class PreviewWindow;
}

namespace app::registerui {

// What the register adds to a preview of filled forms: "Record as handed in", which makes the
// shown forms again with the visits they read (off the window's thread, all six forms of an
// all-six preview from one read) and records them only when they equal the forms shown, together
// or not at all; and the exports of a form, added to its record whether they were made before it
// was recorded or after. Lives as long as its preview.
class PreviewRecording : public QObject {
    Q_OBJECT
public:
    PreviewRecording(PreviewWindow& preview, RegisterServices services);

    // The document already is this record (opened from the register): its exports go to it.
    void setRecord(int document, std::int64_t id);
    // The record of a document, none while it is not recorded.
    std::optional<std::int64_t> record(int document) const;

    // Makes the shown forms again and records them, or says why not.
    void recordShown();

    QAction* recordAction() const { return m_action; }

signals:
    // The shown forms were recorded, or found to differ from what the database gives now.
    void recorded();
    void formsDiffer();

private:
    void madeAgain(const std::vector<registry::RecordedForm>& made);
    void addExport(int document, const QString& path, const QString& kind);
    void updateAction();

    PreviewWindow& m_preview;
    RegisterServices m_services;
    std::vector<std::optional<std::int64_t>> m_records;
    // The exports of each document made while it was not recorded, added with its record.
    std::vector<std::vector<registry::ExportEntry>> m_unrecordedExports;
    QAction* m_action = nullptr;
    bool m_reading = false;
};

// Gives a preview the register's actions: recording as handed in and, for a filled form,
// comparing it with an earlier period. Nothing for a preview without filled forms.
void furnishPreview(PreviewWindow& preview, const RegisterServices& services);

// The preview's row of the register's actions, made the first time.
QToolBar* registerBar(PreviewWindow& preview);

} // namespace app::registerui
