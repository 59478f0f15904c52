#pragma once

#include "app/register/registerservices.h"
#include "register/formregister.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace app {
class PreviewWindow;
}

namespace app::registerui {

// The register of forms made: its records newest first (form, period, doctor, settlement, when
// made, how many files), narrowed to a form and a period; "Open" shows a record in the preview
// from the register alone, so it opens also when the database cannot be reached.
class RegisterWindow : public QWidget {
    Q_OBJECT
public:
    explicit RegisterWindow(RegisterServices services, QWidget* parent = nullptr);

    // Reads the register again; a register that cannot be read is said why and lists nothing.
    void reload();
    // The shown records (after the filters), top to bottom.
    std::vector<std::int64_t> shownRecords() const;
    // Opens the chosen record in a preview of its own and returns it; null when none is chosen
    // or the register cannot give it (said why).
    PreviewWindow* openChosen();
    PreviewWindow* openRecord(std::int64_t id);

    QTableWidget* table() const { return m_table; }
    QComboBox* formFilter() const { return m_form; }
    QComboBox* periodFilter() const { return m_period; }
    QPushButton* openButton() const { return m_open; }

private:
    void fillFilters();
    void filter();

    RegisterServices m_services;
    std::vector<registry::Record> m_records;
    QComboBox* m_form;
    QComboBox* m_period;
    QTableWidget* m_table;
    QPushButton* m_open;
    QLabel* m_state;
};

} // namespace app::registerui
