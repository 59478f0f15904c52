/*
 * Draws one page at a zoom factor and turns pointer events on its named cells into signals and
 * tool tips. sheetRect() places the paper in the widget and cellRect() builds on it; hit tests,
 * marks, tips and the accessible text all use these two, so they agree on where a cell is. The
 * page and the marked cell are borrowed pointers, and setters that change what is drawn ask for a
 * repaint.
 */
#include "app/preview/pageview.h"

#include "app/preview/pageaccessible.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace app {

using reportdoc::PaperHeightUnits;
using reportdoc::PaperWidthUnits;
using reportdoc::UnitsPerMm;

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
    // Done by the first view made; later calls change nothing.
    PageAccessible::install();
}

void PageView::setPage(const reportdoc::Page* page) {
    m_page = page;
    // The mark points into the old page's cells and must not outlive it, so a cell is marked after
    // setPage(), not before. Highlights go by name and carry over to the new page.
    m_marked = nullptr;
    update();
}

void PageView::setZoom(double zoom) {
    m_zoom = zoom;
    // Resizes the widget itself, since a scroll area that does not resize its content would keep
    // the old size.
    resize(sizeHint());
    updateGeometry();
    update();
}

void PageView::setMarkedCell(const reportdoc::Cell* cell) {
    m_marked = cell;
    update();
}

void PageView::setHighlightedCells(const QSet<QString>& names) {
    m_highlighted.clear();
    for (const QString& name : names)
        m_highlighted.insert(name.toLower());
    update();
}

bool PageView::isHighlighted(const reportdoc::Cell& cell) const {
    // Names are compared in lower case on both sides; a cell without a name is never highlighted.
    return !cell.name.empty() && m_highlighted.contains(QString::fromLatin1(cell.name).toLower());
}

QSize PageView::sizeHint() const {
    // Rounded up so that a fraction of a pixel is not cut off, plus the border on both sides.
    return QSize(static_cast<int>(std::ceil(PaperWidthUnits * m_zoom)) + 2 * Border,
                 static_cast<int>(std::ceil(PaperHeightUnits * m_zoom)) + 2 * Border);
}

QRectF PageView::sheetRect() const {
    const QSizeF sheet(PaperWidthUnits * m_zoom, PaperHeightUnits * m_zoom);
    // Centres the sheet, but never closer to the edge than the border: for a sheet 800 wide, a
    // view of 1000 gives 100, while one of 810 gives 12 instead of 5.
    const double left = std::max(double(Border), (width() - sheet.width()) / 2);
    const double top = std::max(double(Border), (height() - sheet.height()) / 2);
    return QRectF(QPointF(left, top), sheet);
}

QRectF PageView::cellRect(const reportdoc::Cell& cell) const {
    const QRectF sheet = sheetRect();
    const double scale = sheet.width() / PaperWidthUnits;
    // Cells are placed relative to the page's margins, which are in millimetres and are converted
    // to paper units before scaling.
    const double left = m_page ? m_page->marginLeft * UnitsPerMm : 0;
    const double top = m_page ? m_page->marginTop * UnitsPerMm : 0;
    return QRectF(sheet.left() + (left + cell.left) * scale, sheet.top() + (top + cell.top) * scale, cell.width * scale,
                  cell.height * scale);
}

const reportdoc::Cell* PageView::cellAt(QPointF point) const {
    if (!m_page)
        return nullptr;
    // Goes backwards because later cells are drawn over earlier ones. Unnamed cells are passed
    // over, so a named one beneath them is still found.
    for (auto cell = m_page->cells.rbegin(); cell != m_page->cells.rend(); ++cell)
        if (!cell->name.empty() && cellRect(*cell).contains(point))
            return &*cell;
    return nullptr;
}

void PageView::setCellTips(std::function<QString(const QString&)> tips) {
    m_tips = std::move(tips);
}

QString PageView::cellTip(const reportdoc::Cell& cell) const {
    return m_tips && !cell.name.empty() ? m_tips(QString::fromLatin1(cell.name)) : QString();
}

bool PageView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const reportdoc::Cell* cell = cellAt(help->pos());
    const QString tip = cell ? cellTip(*cell) : QString();
    if (tip.isEmpty()) {
        // Takes away a tip still showing from the cell the pointer has left.
        QToolTip::hideText();
        event->ignore();
    } else {
        // Kept while the pointer stays on the cell.
        QToolTip::showText(help->globalPos(), tip, this, cellRect(*cell).toAlignedRect());
    }
    return true;
}

void PageView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const reportdoc::Cell* cell = cellAt(event->position())) {
        emit cellActivated(QString::fromLatin1(cell->name));
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
    if (const reportdoc::Cell* cell = cellAt(event->pos())) {
        emit cellMenuRequested(QString::fromLatin1(cell->name), event->globalPos());
        return;
    }
    // The base class ignores the event, which lets a parent widget offer its own menu.
    QWidget::contextMenuEvent(event);
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF sheet = sheetRect();
    // A shadow three pixels down and to the right, drawn first so that the white sheet covers the
    // rest of it.
    painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 80));
    painter.fillRect(sheet, Qt::white);
    if (!m_page)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_painter.paint(painter, *m_page, sheet);
    if (!m_highlighted.isEmpty()) {
        painter.setPen(QPen(QColor(200, 0, 0), 1.5));
        for (const reportdoc::Cell& cell : m_page->cells)
            if (isHighlighted(cell)) {
                const QRectF at = cellRect(cell);
                painter.fillRect(at, QColor(255, 80, 80, 70));
                painter.drawRect(at);
            }
    }
    // Drawn last, so the found cell stands out even when it is highlighted too.
    if (m_marked) {
        const QRectF marked = cellRect(*m_marked);
        painter.fillRect(marked, QColor(255, 200, 0, 90));
        painter.setPen(QPen(QColor(220, 120, 0), 2));
        painter.drawRect(marked);
    }
}

} // namespace app
