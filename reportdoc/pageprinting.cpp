#include "reportdoc/pageprinting.h"

#include "reportdoc/pagepainter.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace reportdoc {

WriteResult printPages(const std::vector<Page>& pages, QPrinter& printer) {
    const int count = static_cast<int>(pages.size());
    int first = 1;
    int last = count;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    }
    if (count == 0 || first > last)
        return WriteResult::failure(QCoreApplication::translate("reportdoc", "The chosen page range holds no page of this report."));

    // The page sequence of one pass: each page once, or each page as often as the copies when
    // the copies are to be made uncollated by us.
    const bool ourCopies = !printer.supportsMultipleCopies();
    const int copies = ourCopies ? std::max(1, printer.copyCount()) : 1;
    const bool collate = printer.collateCopies();
    std::vector<int> range;
    for (int p = first; p <= last; ++p)
        range.push_back(p - 1);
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

    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return WriteResult::failure(QCoreApplication::translate("reportdoc", "The printer could not be started."));
    const QRectF sheet = printer.paperRect(QPrinter::DevicePixel);
    const QRectF paper(0, 0, sheet.width(), sheet.height());
    PagePainter pagePainter;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return WriteResult::failure(QCoreApplication::translate("reportdoc", "The printer did not take the next page."));
        }
        pagePainter.paint(painter, pages[static_cast<std::size_t>(sequence[i])], paper);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return WriteResult::failure(QCoreApplication::translate("reportdoc", "Printing failed."));
    if (printer.printerState() == QPrinter::Aborted)
        return WriteResult::failure(QCoreApplication::translate("reportdoc", "Printing was cancelled."));
    return {};
}

} // namespace reportdoc
