#pragma once

#include "reportdoc/document.h"
#include "reportdoc/pagepainter.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace app {

// One page of a prepared report on screen: the sheet at a zoom factor (1 is the page's real
// size at 96 dots per inch) on a grey ground, with one cell marked when a search found it.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    // The page must outlive the view or be replaced first.
    void setPage(const reportdoc::Page* page);
    const reportdoc::Page* page() const { return m_page; }
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // A cell of the shown page to mark, or none.
    void setMarkedCell(const reportdoc::Cell* cell);
    // Named cells to highlight on every page shown (cells that changed), in any letter case.
    void setHighlightedCells(const QSet<QString>& names);
    bool isHighlighted(const reportdoc::Cell& cell) const;

    // The sheet's place in the view, and a cell's place on it.
    QRectF sheetRect() const;
    QRectF cellRect(const reportdoc::Cell& cell) const;
    // The named cell of the shown page under a point of the view, or none. Where cells overlap,
    // the one drawn last (on top).
    const reportdoc::Cell* cellAt(QPointF point) const;

    // What a named cell means beyond its text (the ages an age column counts), shown as the
    // cell's tool tip; empty for none. tips may be empty: no cell has a tip.
    void setCellTips(std::function<QString(const QString& cellName)> tips);
    QString cellTip(const reportdoc::Cell& cell) const;

    QSize sizeHint() const override;

    // The space around the sheet, in pixels.
    static constexpr int Border = 12;

signals:
    // A double-click on a named cell.
    void cellActivated(const QString& cellName);
    // The context menu asked for on a named cell, at a point on the screen.
    void cellMenuRequested(const QString& cellName, QPoint globalPos);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const reportdoc::Page* m_page = nullptr;
    const reportdoc::Cell* m_marked = nullptr;
    QSet<QString> m_highlighted; // lower case
    double m_zoom = 1.0;
    reportdoc::PagePainter m_painter;
    std::function<QString(const QString&)> m_tips;
};

} // namespace app
