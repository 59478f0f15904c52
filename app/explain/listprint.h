#pragma once

#include "app/audit/compactlist.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <vector>

class QPagedPaintDevice;

namespace app::explain {

// A list printed as a table: over each page the list's title and the page's number, then the
// column headers, then as many lines as the page holds. The columns share the page's width as
// their texts need it; a text too long for its column ends in "…".
class ListPrint {
    Q_DECLARE_TR_FUNCTIONS(app::explain::ListPrint)

public:
    // rows: the list's lines in the order printed; columns: the list's columns in the order printed.
    ListPrint(const audit::CompactList& list, std::vector<std::uint32_t> rows, std::vector<int> columns, QString title);

    // The pages the lines take on the device (at least one, for the headers).
    int pageCount(QPagedPaintDevice& device) const;
    // Paints the pages from first to last (counted from 1; 0 for every page). False when the
    // device cannot be painted on (a printer that failed to start).
    bool print(QPagedPaintDevice& device, int first = 0, int last = 0) const;

private:
    struct Layout;
    Layout layout(QPagedPaintDevice& device) const;

    const audit::CompactList& m_list;
    std::vector<std::uint32_t> m_rows;
    std::vector<int> m_columns;
    QString m_title;
};

} // namespace app::explain
