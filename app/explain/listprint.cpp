#include "app/explain/listprint.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace app::explain {

namespace {

// The forms' own sans-serif face, small enough for a list of many columns across a landscape page.
QFont listFont(bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8);
    font.setBold(bold);
    return font;
}

// The lines a column's width is measured on: enough to see the usual width of its texts.
constexpr std::size_t MeasuredLines = 1000;

} // namespace

struct ListPrint::Layout {
    QFont font;
    QFont bold;
    int lineHeight = 1;
    int top = 0; // where the first line of a page starts, below the title and the headers
    int linesPerPage = 1;
    std::vector<int> widths; // of m_columns, in device pixels
    int pages = 1;
};

ListPrint::ListPrint(const audit::CompactList& list, std::vector<std::uint32_t> rows, std::vector<int> columns,
                     QString title)
    : m_list(list), m_rows(std::move(rows)), m_columns(std::move(columns)), m_title(std::move(title)) {}

ListPrint::Layout ListPrint::layout(QPagedPaintDevice& device) const {
    Layout l;
    l.font = listFont(false);
    l.bold = listFont(true);
    const QFontMetrics metrics(l.font, &device);
    const QFontMetrics boldMetrics(l.bold, &device);
    const int gap = metrics.averageCharWidth() * 2;
    l.lineHeight = metrics.height() * 6 / 5;
    l.top = l.lineHeight * 2 + boldMetrics.height() * 6 / 5 + l.lineHeight / 2;
    const int pageWidth = device.width();
    const int pageHeight = device.height();

    // Each column as wide as its header and its widest text among the first lines; a column of
    // long texts (a record's problems) takes no more than two fifths of the page.
    l.widths.assign(m_columns.size(), 0);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        int width = boldMetrics.horizontalAdvance(m_list.headers()[m_columns[i]]);
        for (std::size_t r = 0; r < m_rows.size() && r < MeasuredLines; ++r)
            width = std::max(width, metrics.horizontalAdvance(m_list.shown(m_rows[r], m_columns[i])));
        l.widths[i] = std::min(width, pageWidth * 2 / 5) + gap;
    }
    // Columns wider together than the page are narrowed alike.
    int total = 0;
    for (const int w : l.widths)
        total += w;
    if (total > pageWidth) {
        for (int& w : l.widths)
            w = static_cast<int>(static_cast<std::int64_t>(w) * pageWidth / total);
    }
    l.linesPerPage = std::max(1, (pageHeight - l.top) / l.lineHeight);
    l.pages = std::max<int>(1, static_cast<int>((m_rows.size() + static_cast<std::size_t>(l.linesPerPage) - 1) /
                                                static_cast<std::size_t>(l.linesPerPage)));
    return l;
}

int ListPrint::pageCount(QPagedPaintDevice& device) const {
    return layout(device).pages;
}

bool ListPrint::print(QPagedPaintDevice& device, int first, int last) const {
    const Layout l = layout(device);
    first = first <= 0 ? 1 : first;
    last = last <= 0 || last > l.pages ? l.pages : last;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const int gap = QFontMetrics(l.font, &device).averageCharWidth();
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage())
            return false;
        painter.setFont(l.bold);
        const QRect heading(0, 0, device.width(), l.lineHeight);
        painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter, m_title);
        painter.setFont(l.font);
        painter.drawText(heading, Qt::AlignRight | Qt::AlignVCenter, tr("Page %1 of %2").arg(page).arg(l.pages));

        const int headerTop = l.lineHeight * 2;
        const int lineTop = l.top - l.lineHeight / 4;
        painter.setFont(l.bold);
        int x = 0;
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            const QRect cell(x, headerTop, l.widths[i] - gap, l.top - headerTop);
            painter.drawText(
                cell, Qt::AlignLeft | Qt::AlignVCenter,
                painter.fontMetrics().elidedText(m_list.headers()[m_columns[i]], Qt::ElideRight, cell.width()));
            x += l.widths[i];
        }
        painter.drawLine(0, lineTop, x, lineTop);

        painter.setFont(l.font);
        const std::size_t from = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(l.linesPerPage);
        const std::size_t to = std::min(m_rows.size(), from + static_cast<std::size_t>(l.linesPerPage));
        int y = l.top;
        for (std::size_t r = from; r < to; ++r) {
            x = 0;
            for (std::size_t i = 0; i < m_columns.size(); ++i) {
                const int column = m_columns[i];
                const QRect cell(x, y, l.widths[i] - gap, l.lineHeight);
                const Qt::Alignment align =
                    m_list.kind(column) == audit::CompactList::Kind::Number ? Qt::AlignRight : Qt::AlignLeft;
                painter.drawText(
                    cell, align | Qt::AlignVCenter,
                    painter.fontMetrics().elidedText(m_list.shown(m_rows[r], column), Qt::ElideRight, cell.width()));
                x += l.widths[i];
            }
            y += l.lineHeight;
        }
    }
    return painter.end();
}

} // namespace app::explain
