#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace reportdoc {
struct Cell;
}

namespace app {

class PageView;

// The page view as a screen reader meets it: a read-only document whose text is the shown
// page's texts as they read on the form, one cell a line, in the order the page draws them.
// A character's place on the screen is its cell's.
class PageAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PageAccessible(PageView* view);

    // Makes every page view answer through this class; calling it again changes nothing.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    // The widget's name and description stay the widget's own.
    using QAccessibleWidget::text;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    int cursorPosition() const override { return m_cursor; }
    void setCursorPosition(int position) override { m_cursor = position; }
    // Nothing on a page can be selected.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}

private:
    struct Piece {
        int start = 0; // offset of the cell's first character in the text
        const reportdoc::Cell* cell = nullptr;
    };
    PageView* view() const;
    QString pageText(std::vector<Piece>* pieces = nullptr) const;
    // The cell whose line holds the offset, or none.
    const reportdoc::Cell* cellAt(int offset) const;

    int m_cursor = 0;
};

} // namespace app
