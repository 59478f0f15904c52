#pragma once

#include "app/audit/compactlist.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace app::explain {

// The lines of a list as a table for a view: only the lines that show the search text, in the
// order of the column sorted by (or as read). Texts are made when the view asks for them, so a
// list of millions of lines costs the view no more than the lines on the screen.
class VisitListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The cell's value as the list holds it (QString, QDate, qlonglong, or nothing).
    static constexpr int ValueRole = Qt::UserRole;

    explicit VisitListModel(std::shared_ptr<const audit::CompactList> list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Sorts the lines shown; lines of equal values stay as read. Column -1: as read.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Shows only the lines that hold the text in some cell, in any letter case; all when empty.
    void setSearch(const QString& text);
    // A tooltip for a column's header.
    void setHeaderTip(int column, const QString& tip);

    const audit::CompactList& list() const { return *m_list; }
    // The numbers of the list's lines shown, in the order shown.
    const std::vector<std::uint32_t>& shownRows() const { return m_rows; }
    // The sum of a column of counts over the lines shown.
    std::int64_t shownSum(int column) const;

private:
    void arrange();

    std::shared_ptr<const audit::CompactList> m_list;
    std::vector<std::uint32_t> m_rows;
    QString m_search;
    int m_sortColumn = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    std::vector<QString> m_headerTips;
};

} // namespace app::explain
