#include "reportdoc/pagepainter.h"

#include "reportdoc/cellruns.h"
#include "reportdoc/macctext.h"

#include <QPainter>
#include <QPen>
#include <QTransform>
#include <QVarLengthArray>

#include <algorithm>

namespace reportdoc {

namespace {

// Inner gap between a cell's edges and its text, in 1/96 inch.
constexpr double GapX = 2;
constexpr double GapY = 0;

QRectF rectOf(const Cell& c) {
    return QRectF(c.left, c.top, c.width, c.height);
}

void drawText(QPainter& painter, TextFitter& fitter, const PlacedText& placed) {
    const FittedText& fit = placed.fit;
    if (fit.lines.empty())
        return;
    const QRectF& box = placed.box;
    double top = box.top();
    if (placed.valign == VAlign::Center)
        top += (box.height() - fit.drawnHeight()) / 2;
    else if (placed.valign == VAlign::Bottom)
        top += box.height() - fit.drawnHeight();

    painter.save();
    if (fit.clipped)
        painter.setClipRect(placed.cellBox, Qt::IntersectClip);
    const double scaleX = fit.scale * fit.narrowing / TextFitter::MeasureScale;
    const double scaleY = fit.scale / TextFitter::MeasureScale;
    // A clipped text may run on far below its cells; lines wholly outside them would be cut
    // away, so they are not drawn at all. A line's glyphs stay well within two line spacings
    // of its baseline.
    const double reach = 2 * fit.lineSpacing * fit.scale;
    // Each line gets its own transform from the cells' one; the painter's state is saved once
    // for the whole text, not for every line.
    const QTransform base = painter.worldTransform();
    const QFont* current = nullptr;
    for (std::size_t i = 0; i < fit.lines.size(); ++i) {
        const double baseline = top + (fit.ascent + static_cast<double>(i) * fit.lineSpacing) * fit.scale;
        if (fit.clipped && baseline - reach > placed.cellBox.bottom())
            break;
        if (fit.clipped && baseline + reach < placed.cellBox.top())
            continue;
        const FittedText::Line& line = fit.lines[i];
        const double width = line.width * fit.scale * fit.narrowing;
        double left = box.left();
        if (placed.halign == HAlign::Center)
            left += (box.width() - width) / 2;
        else if (placed.halign == HAlign::Right)
            left += box.width() - width;
        QTransform at = base;
        at.translate(left, baseline);
        at.scale(scaleX, scaleY);
        painter.setWorldTransform(at);
        for (const FittedText::Segment& segment : line.segments) {
            const QFont& font = fitter.font(placed.runs[segment.run].font);
            if (&font != current) {
                painter.setFont(font);
                current = &font;
            }
            painter.drawText(QPointF(segment.x * TextFitter::MeasureScale, 0), segment.text);
        }
    }
    painter.restore();
}

} // namespace

std::vector<PlacedText> PagePainter::layout(const Page& page) {
    std::vector<PlacedText> placed;
    auto place = [&](std::vector<std::size_t> cells) {
        PlacedText p;
        const Cell& first = page.cells[cells.front()];
        p.halign = first.halign;
        p.valign = first.valign;
        bool empty = true;
        for (std::size_t i : cells) {
            const Cell& c = page.cells[i];
            p.cellBox = p.cellBox.isNull() ? rectOf(c) : p.cellBox.united(rectOf(c));
            TextRun run{displayText(c, page), effectiveFont(c, page)};
            if (run.text.isEmpty())
                continue;
            empty = false;
            if (!p.runs.empty()) {
                const QString& before = p.runs.back().text;
                if (blankBetween(before.back().unicode(), run.text.front().unicode()))
                    run.text.prepend(QLatin1Char(' '));
            }
            p.runs.push_back(std::move(run));
        }
        if (empty)
            return;
        p.cells = std::move(cells);
        p.box = p.cellBox.adjusted(GapX, GapY, -GapX, -GapY);
        p.fit = m_fitter.fit(p.runs, p.box.width(), p.box.height());
        placed.push_back(std::move(p));
    };
    for (std::vector<std::size_t>& run : cellRuns(page)) {
        // Left-aligned pieces are laid out as one text; others (a right-aligned caption before
        // its numeral) already read in order in their own cells.
        const bool together =
            std::all_of(run.begin(), run.end(), [&](std::size_t i) { return page.cells[i].halign == HAlign::Left; });
        if (together) {
            place(std::move(run));
        } else {
            for (std::size_t i : run)
                place({i});
        }
    }
    return placed;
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
    for (const PlacedText& text : layout(page))
        drawText(painter, m_fitter, text);
    painter.restore();
}

void paintPage(QPainter& painter, const Page& page, const QRectF& paper) {
    PagePainter p;
    p.paint(painter, page, paper);
}

} // namespace reportdoc
