#include "app/shared/screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace app {

namespace {

// A title bar and thin borders, as the common desktops draw them, while no frame is known.
constexpr QMargins CommonFrame(8, 32, 8, 8);

// The window system may draw the frame a while after the window is shown.
constexpr int FrameLateMs = 300;

QMargins drawnFrame(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

bool framedWindow(const QWidget& widget) {
    const Qt::WindowType type = widget.windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !widget.windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The rectangle moved as little as it must to stand inside `room` (its top-left corner inside
// when it is larger).
QRect keptInside(QRect outer, const QRect& room) {
    outer.moveLeft(std::max(room.left(), std::min(outer.left(), room.right() - outer.width() + 1)));
    outer.moveTop(std::max(room.top(), std::min(outer.top(), room.bottom() - outer.height() + 1)));
    return outer;
}

QSize contentsRoom(const QRect& room, const QMargins& frame) {
    return room.size().shrunkBy(frame);
}

// Sizes and moves the window so that it and its frame stand inside the screen's room.
void keepOnScreen(QWidget& window) {
    if (window.isMaximized() || window.isFullScreen())
        return;
    const QRect room = screenRoom(window);
    if (room.isEmpty() || room.contains(window.frameGeometry()))
        return;
    const QMargins frame = windowFrame(window);
    const QSize size = window.size().boundedTo(contentsRoom(room, frame));
    if (size != window.size())
        window.resize(size);
    const QRect outer = keptInside(QRect(window.frameGeometry().topLeft(), window.size().grownBy(frame)), room);
    window.move(outer.topLeft());
}

// Checks the window again once it is shown the first time, when the frame it really has is
// known; then goes.
class FitCheck : public QObject {
public:
    explicit FitCheck(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            QPointer<QWidget> window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, window, [window] { keepOnScreen(*window); });
            QTimer::singleShot(FrameLateMs, window, [window] { keepOnScreen(*window); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

QRect screenRoom(const QWidget& window) {
    const QWidget* anchor = window.parentWidget() ? window.parentWidget()->window() : &window;
    const QScreen* screen = anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins windowFrame(const QWidget& window) {
    if (window.isVisible())
        if (const QMargins frame = drawnFrame(window); !frame.isNull())
            return frame;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || !framedWindow(*other))
            continue;
        if (const QMargins frame = drawnFrame(*other); !frame.isNull())
            return frame;
    }
    return CommonFrame;
}

bool fitsOnScreen(const QWidget& window, QSize size) {
    const QRect room = screenRoom(window);
    if (room.isEmpty())
        return true;
    const QSize fits = contentsRoom(room, windowFrame(window));
    return size.width() <= fits.width() && size.height() <= fits.height();
}

void fitOnScreen(QWidget& window, QSize wanted) {
    const QRect room = screenRoom(window);
    if (room.isEmpty()) {
        window.resize(wanted);
        return;
    }
    const QMargins frame = windowFrame(window);
    window.resize(wanted.boundedTo(contentsRoom(room, frame)));
    QRect outer(QPoint(), window.size().grownBy(frame));
    const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    outer.moveCenter(parent && parent->isVisible() ? parent->frameGeometry().center() : room.center());
    window.move(keptInside(outer, room).topLeft());
    new FitCheck(window);
}

void fitOnScreen(QWidget& window, QSize remembered, QSize wanted) {
    fitOnScreen(window, remembered.isValid() && fitsOnScreen(window, remembered) ? remembered : wanted);
}

} // namespace app
