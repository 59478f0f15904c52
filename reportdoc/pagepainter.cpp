#include "reportdoc/pagepainter.h"

#include "reportdoc/asciicase.h"
#include "reportdoc/macctext.h"

#include <QPainter>
#include <QPen>
#include <QTextOption>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>

namespace reportdoc {

namespace {

// Inner gap between a cell's edges and its text, in 1/96 inch.
constexpr double GapX = 2;
constexpr double GapY = 1;

Qt::Alignment alignment(const Cell& cell) {
    Qt::Alignment a;
    switch (cell.halign) {
    case HAlign::Left:
        a = Qt::AlignLeft;
        break;
    case HAlign::Center:
        a = Qt::AlignHCenter;
        break;
    case HAlign::Right:
        a = Qt::AlignRight;
        break;
    }
    switch (cell.valign) {
    case VAlign::Top:
        a |= Qt::AlignTop;
        break;
    case VAlign::Center:
        a |= Qt::AlignVCenter;
        break;
    case VAlign::Bottom:
        a |= Qt::AlignBottom;
        break;
    }
    return a;
}

} // namespace

QString PagePainter::family(std::string_view face) {
    return detail::isSerifFace(face) ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans");
}

const PagePainter::CachedFont& PagePainter::cached(const Font& face) {
    auto key = std::make_tuple(face.face, face.height, face.bold);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        QFont f(family(face.face));
        // Negative heights are pixel heights at 96 dpi, which are our drawing units.
        f.setPixelSize(std::max(1, std::abs(face.height)));
        f.setBold(face.bold);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setStyleHint(detail::isSerifFace(face.face) ? QFont::Serif : QFont::SansSerif, QFont::PreferOutline);
        it = m_fonts.emplace(std::move(key), CachedFont{f, QFontMetricsF(f)}).first;
    }
    return it->second;
}

void PagePainter::paint(QPainter& painter, const Page& page, const QRectF& paper) {
    painter.save();
    painter.translate(paper.topLeft());
    // One scale for both directions: a rectangle of another shape gets the sheet undistorted
    // in its top-left corner.
    const double scale = std::min(paper.width() / PaperWidthUnits, paper.height() / PaperHeightUnits);
    painter.scale(scale, scale);
    painter.translate(page.marginLeft * UnitsPerMm, page.marginTop * UnitsPerMm);

    // Frames first, in one call, then the texts over them.
    QVarLengthArray<QLineF, 1024> lines;
    for (const Cell& c : page.cells) {
        const double right = c.left + c.width;
        const double bottom = c.top + c.height;
        if (c.frame.left)
            lines.append(QLineF(c.left, c.top, c.left, bottom));
        if (c.frame.right)
            lines.append(QLineF(right, c.top, right, bottom));
        if (c.frame.top)
            lines.append(QLineF(c.left, c.top, right, c.top));
        if (c.frame.bottom)
            lines.append(QLineF(c.left, bottom, right, bottom));
    }
    if (!lines.isEmpty()) {
        QPen pen(Qt::black, 1.0);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLines(lines.constData(), static_cast<int>(lines.size()));
    }

    painter.setPen(Qt::black);
    QTextOption option;
    option.setUseDesignMetrics(true);
    const Font* current = nullptr;
    const CachedFont* currentFont = nullptr;
    for (const Cell& c : page.cells) {
        if (c.text.empty())
            continue;
        const Font& face = effectiveFont(c, page);
        if (!current || !(*current == face)) {
            currentFont = &cached(face);
            painter.setFont(currentFont->font);
            current = &face;
        }
        QString text = displayText(c.text, face);
        text.remove(QLatin1Char('\r'));
        const QRectF inner(c.left + GapX, c.top + GapY, c.width - 2 * GapX, c.height - 2 * GapY);
        // A one-line text that is a little wider than the space inside the gaps, but not wider
        // than the cell, stays on one line rather than breaking into a second that the cell
        // has no room for.
        bool wrap = true;
        if (!text.contains(QLatin1Char('\n')) && text.size() * std::abs(face.height) > inner.width()) {
            wrap = currentFont->metrics.horizontalAdvance(text) > c.width;
        }
        option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        option.setAlignment(alignment(c));
        painter.drawText(inner, text, option);
    }
    painter.restore();
}

void paintPage(QPainter& painter, const Page& page, const QRectF& paper) {
    PagePainter p;
    p.paint(painter, page, paper);
}

} // namespace reportdoc
