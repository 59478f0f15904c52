/*
 * Turns a list of pages into one print job, with the margin arithmetic that the job needs.
 * printPages first settles which pages go out and in what order, then sets up the sheet, and only
 * then starts painting. The unprintable edges are measured in millimetres by unprintableMargins,
 * converted to device pixels, and handed to fittedSheet, which picks each page's target rectangle.
 * printerCutsPages makes the matching test in millimetres without printing anything.
 */
#include "reportdoc/pageprinting.h"

#include "reportdoc/pagepainter.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace reportdoc {

QMarginsF unprintableMargins(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // The minimum is given in the layout's own units: read it back in millimetres.
    QPageLayout minimumLayout = layout;
    // Full-page mode accepts margins without checking them against the minimum. With a layout in
    // points, a minimum of 12 comes back from here as about 4.23 mm.
    minimumLayout.setMode(QPageLayout::FullPageMode);
    minimumLayout.setMargins(layout.minimumMargins());
    const QMarginsF minimum = minimumLayout.margins(QPageLayout::Millimeter);
    return QMarginsF(std::max(margins.left(), minimum.left()), std::max(margins.top(), minimum.top()),
                     std::max(margins.right(), minimum.right()), std::max(margins.bottom(), minimum.bottom()));
}

bool printerCutsPages(const std::vector<Page>& pages, const QMarginsF& unprintableMm) {
    // A hundredth of a millimetre of rounding is no cut.
    constexpr double Slack = 0.01;
    // One side of one page is enough. For a page margin of 5 mm, an unprintable edge of 5.005 is
    // no cut and one of 5.02 is.
    return std::any_of(pages.begin(), pages.end(), [&](const Page& page) {
        return unprintableMm.left() > page.marginLeft + Slack || unprintableMm.right() > page.marginRight + Slack ||
               unprintableMm.top() > page.marginTop + Slack || unprintableMm.bottom() > page.marginBottom + Slack;
    });
}

QRectF fittedSheet(const Page& page, const QRectF& paper, const QRectF& printable) {
    // The scale is taken from the width and used for heights too, so the paper must have the
    // sheet's proportions.
    const double perMm = paper.width() / PaperWidthMm;
    const QRectF content = paper.adjusted(page.marginLeft * perMm, page.marginTop * perMm, -page.marginRight * perMm,
                                          -page.marginBottom * perMm);
    // The empty checks also keep the divisions below away from zero, as when the margins use up
    // the whole sheet.
    if (printable.contains(content) || content.isEmpty() || printable.isEmpty())
        return paper;
    // The cap of 1.0 means a page is never enlarged, only moved. On 297 x 210 paper with page
    // margins of 5 and unprintable edges of 10, the content is 287 x 200 and the printable area
    // 277 x 190, so the scale is min(0.965, 0.95) = 0.95.
    const double scale = std::min({1.0, printable.width() / content.width(), printable.height() / content.height()});
    const QSizeF scaled = content.size() * scale;
    const QPointF contentTopLeft = printable.center() - QPointF(scaled.width() / 2, scaled.height() / 2);
    // Steps back from the content's corner by the scaled margins: in the same example (12.175, 10)
    // less 4.75 each way gives (7.425, 5.25).
    const QPointF sheetTopLeft = contentTopLeft - (content.topLeft() - paper.topLeft()) * scale;
    return QRectF(sheetTopLeft, paper.size() * scale);
}

WriteResult printPages(const std::vector<Page>& pages, QPrinter& printer, bool fitToPrintableArea) {
    const int count = static_cast<int>(pages.size());
    int first = 1;
    int last = count;
    // A first page of 0 leaves the whole report selected, and a last page of 0 means up to the
    // end. Of 5 pages, 2 to 9 becomes 2 to 5, while 7 to 9 leaves first above last and is refused
    // before a job starts.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    }
    if (count == 0 || first > last)
        return WriteResult::failure(
            QCoreApplication::translate("reportdoc", "The chosen page range holds no page of this report."));

    // The page sequence of one pass: each page once, or each page as often as the copies when
    // the copies are to be made uncollated by us.
    const bool ourCopies = !printer.supportsMultipleCopies();
    const int copies = ourCopies ? std::max(1, printer.copyCount()) : 1;
    const bool collate = printer.collateCopies();
    std::vector<int> range;
    for (int p = first; p <= last; ++p)
        range.push_back(p - 1);
    // Reversed before the copies are laid out, so each collated copy runs backwards by itself:
    // three pages twice give 2, 1, 0, 2, 1, 0, or uncollated 2, 2, 1, 1, 0, 0.
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(range.begin(), range.end());
    std::vector<int> sequence;
    if (collate) {
        for (int c = 0; c < copies; ++c)
            sequence.insert(sequence.end(), range.begin(), range.end());
    } else {
        for (int p : range)
            sequence.insert(sequence.end(), static_cast<std::size_t>(copies), p);
    }

    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    // Read after the size and orientation are set, since the margins belong to the sheet as it is
    // turned.
    const QMarginsF unprintable = unprintableMargins(printer);
    // Puts the painter's origin at the corner of the sheet instead of the printable area, which
    // the rectangles below rely on.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return WriteResult::failure(QCoreApplication::translate("reportdoc", "The printer could not be started."));
    const QRectF sheet = printer.paperRect(QPrinter::DevicePixel);
    const QRectF paper(0, 0, sheet.width(), sheet.height());
    const double perMm = paper.width() / PaperWidthMm;
    const QRectF printable = paper.adjusted(unprintable.left() * perMm, unprintable.top() * perMm,
                                            -unprintable.right() * perMm, -unprintable.bottom() * perMm);
    PagePainter pagePainter;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        // begin() has already opened the first page, so a new one is asked for only between pages.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return WriteResult::failure(
                QCoreApplication::translate("reportdoc", "The printer did not take the next page."));
        }
        const Page& page = pages[static_cast<std::size_t>(sequence[i])];
        pagePainter.paint(painter, page, fitToPrintableArea ? fittedSheet(page, paper, printable) : paper);
    }
    // The job is closed before the printer's state is read, so errors raised while finishing count
    // too.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return WriteResult::failure(QCoreApplication::translate("reportdoc", "Printing failed."));
    if (printer.printerState() == QPrinter::Aborted)
        return WriteResult::failure(QCoreApplication::translate("reportdoc", "Printing was cancelled."));
    return {};
}

} // namespace reportdoc
