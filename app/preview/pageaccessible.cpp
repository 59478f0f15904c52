/*
 * Gives assistive tools the shown page as plain text and maps between text offsets and places on
 * the screen. pageText() builds the text anew from the view's current page on each call, along
 * with the start offset of each cell, so nothing has to be updated when the page changes. cellAt()
 * turns an offset back into a cell for the rectangle and scrolling calls, and offsetAtPoint() goes
 * the other way.
 */
#include "app/preview/pageaccessible.h"

#include "app/preview/pageview.h"
#include "reportdoc/macctext.h"

#include <QScrollArea>

#include <algorithm>

namespace app {

namespace {

// Qt asks each installed factory in turn; null leaves the object to the others. The class name is
// compared with the namespace included, and that match is what makes the cast to PageView valid.
QAccessibleInterface* pageViewFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("app::PageView") && object && object->isWidgetType())
        return new PageAccessible(static_cast<PageView*>(object));
    return nullptr;
}

} // namespace

PageAccessible::PageAccessible(PageView* view) : QAccessibleWidget(view, QAccessible::Document) {}

void PageAccessible::install() {
    // The static's initialiser runs only once, so the factory is registered a single time however
    // many views are made.
    static const bool installed = [] {
        QAccessible::installFactory(pageViewFactory);
        return true;
    }();
    (void)installed;
}

void* PageAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Without this answer Qt would not find the text interface, as the base class does not know of
    // it.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State PageAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    return state;
}

PageView* PageAccessible::view() const {
    return static_cast<PageView*>(widget());
}

// Joins the trimmed cell texts, each followed by a line break; blank cells are left out and get no
// piece. The pieces point into the page, so they hold only while that page lives.
QString PageAccessible::pageText(std::vector<Piece>* pieces) const {
    const reportdoc::Page* page = view()->page();
    if (!page)
        return {};
    QString text;
    for (const reportdoc::Cell& cell : page->cells) {
        const QString shown = reportdoc::displayText(cell, *page).trimmed();
        if (shown.isEmpty())
            continue;
        if (pieces)
            pieces->push_back({static_cast<int>(text.size()), &cell});
        text += shown;
        text += u'\n';
    }
    return text;
}

// Finds the last piece that starts at or before the offset. Cells "Ab" and "C" give "Ab\nC\n" with
// starts 0 and 3: offset 2, the line break, still belongs to "Ab", 3 to "C", and 5 is past the
// end.
const reportdoc::Cell* PageAccessible::cellAt(int offset) const {
    std::vector<Piece> pieces;
    const int length = static_cast<int>(pageText(&pieces).size());
    if (offset < 0 || offset >= length)
        return nullptr;
    const auto after = std::upper_bound(pieces.begin(), pieces.end(), offset,
                                        [](int at, const Piece& piece) { return at < piece.start; });
    return after == pieces.begin() ? nullptr : std::prev(after)->cell;
}

QString PageAccessible::text(int startOffset, int endOffset) const {
    const QString all = pageText();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    // A negative end means up to the end of the text; an end before the start gives an empty
    // string.
    endOffset =
        endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int PageAccessible::characterCount() const {
    return static_cast<int>(pageText().size());
}

QRect PageAccessible::characterRect(int offset) const {
    const reportdoc::Cell* cell = cellAt(offset);
    if (!cell)
        return {};
    const QRect local = view()->cellRect(*cell).toAlignedRect();
    // Accessibility works in screen coordinates, cellRect() in those of the view.
    return QRect(view()->mapToGlobal(local.topLeft()), local.size());
}

int PageAccessible::offsetAtPoint(const QPoint& point) const {
    std::vector<Piece> pieces;
    pageText(&pieces);
    const QPointF local = view()->mapFromGlobal(point);
    // Where cells overlap, the one drawn last is the one seen.
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
        if (view()->cellRect(*piece->cell).contains(local))
            return piece->start;
    return -1;
}

void PageAccessible::scrollToSubstring(int startIndex, int) {
    const reportdoc::Cell* cell = cellAt(startIndex);
    // A QScrollArea holds its widget inside a viewport, so the area is the grandparent. In any
    // other setting nothing scrolls.
    QWidget* viewport = view()->parentWidget();
    auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    if (!cell || !area)
        return;
    const QPoint centre = view()->cellRect(*cell).center().toPoint();
    area->ensureVisible(centre.x(), centre.y());
}

QString PageAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

void PageAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

} // namespace app
