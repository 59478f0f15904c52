#pragma once

#include "app/register/registerservices.h"
#include "register/periodcompare.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTableWidget;

namespace app {
class PreviewWindow;
}

namespace app::registerui {

// A form's count cells beside an earlier period: each cell's place on the form, its count now and
// then, and the change; changes beyond the user's threshold (by default more than doubled or
// halved and at least 5 visits apart) are marked, and the list may show only those.
class ComparisonWindow : public QWidget {
    Q_OBJECT
public:
    ComparisonWindow(const QString& title, const reports::forms::FormId& form, registry::Comparison comparison,
                     QWidget* parent = nullptr);

    // The first column's items keep the cell's name (as --cells writes it) under this role.
    static constexpr int CellNameRole = Qt::UserRole + 1;

    // The marked cells' names, in the form's order.
    QStringList markedCells() const;

    QTableWidget* table() const { return m_table; }
    QDoubleSpinBox* factorBox() const { return m_factor; }
    QSpinBox* minimumBox() const { return m_minimum; }
    QCheckBox* onlyMarkedBox() const { return m_onlyMarked; }

private:
    void mark();

    registry::Comparison m_comparison;
    QTableWidget* m_table;
    QDoubleSpinBox* m_factor;
    QSpinBox* m_minimum;
    QCheckBox* m_onlyMarked;
    QLabel* m_summary;
};

// Gives the preview "Compare with...": the shown form beside the previous period or the same
// period a year earlier, read off the window's thread, in a window over the preview.
void offerComparison(PreviewWindow& preview, const RegisterServices& services);

} // namespace app::registerui
