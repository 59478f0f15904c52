/*
 * Shows a shared, unchanging list through a vector of row numbers, so searching and sorting
 * rearrange the numbers and never the list itself. A view's row is first turned into the list's
 * row through that vector. Both setSearch and sort store their setting and then rebuild the vector
 * from both settings, so a new search keeps the sort order and a new sort keeps the search.
 */
#include "app/explain/visitlistmodel.h"

namespace app::explain {

// The list is moved into its member first; the rows and header tips are then made from that
// member, which relies on the order of declaration in the class.
VisitListModel::VisitListModel(std::shared_ptr<const audit::CompactList> list, QObject* parent)
    : QAbstractTableModel(parent), m_list(std::move(list)), m_rows(m_list->allRows()),
      m_headerTips(static_cast<std::size_t>(m_list->columnCount())) {}

// A table has no lines below a cell, so a valid parent has none.
int VisitListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int VisitListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_list->columnCount();
}

QVariant VisitListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const std::uint32_t row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    // The tool tip repeats the cell's text in full, for cells the view has to cut short.
    case Qt::ToolTipRole:
        return m_list->shown(row, index.column());
    case ValueRole:
        return m_list->value(row, index.column());
    case Qt::TextAlignmentRole:
        if (m_list->kind(index.column()) == audit::CompactList::Kind::Number)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant VisitListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_list->headers()[section];
    if (role == Qt::ToolTipRole && !m_headerTips[static_cast<std::size_t>(section)].isEmpty())
        return m_headerTips[static_cast<std::size_t>(section)];
    return {};
}

void VisitListModel::sort(int column, Qt::SortOrder order) {
    m_sortColumn = column;
    m_order = order;
    arrange();
}

void VisitListModel::setSearch(const QString& text) {
    m_search = text;
    arrange();
}

void VisitListModel::setHeaderTip(int column, const QString& tip) {
    if (column >= 0 && column < columnCount())
        m_headerTips[static_cast<std::size_t>(column)] = tip;
}

std::int64_t VisitListModel::shownSum(int column) const {
    std::int64_t sum = 0;
    for (const std::uint32_t row : m_rows)
        sum += m_list->number(row, column);
    return sum;
}

void VisitListModel::arrange() {
    beginResetModel();
    // From the lines as read each time, so that equal values keep the order they were read in.
    m_rows.clear();
    // Asks for the old numbers' memory to be given back before the new ones are built.
    m_rows.shrink_to_fit();
    m_rows = m_list->matching(m_list->allRows(), m_search);
    if (m_sortColumn >= 0 && m_sortColumn < columnCount())
        m_list->sort(m_rows, m_sortColumn, m_order);
    endResetModel();
}

} // namespace app::explain
