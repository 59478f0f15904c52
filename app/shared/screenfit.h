#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace app {

// Every top-level window of the program opens whole inside the part of its screen that windows
// may take (without task bars and docks), the frame the window system draws around it included.
// Sizes here are of a window's contents, as QWidget::resize takes them.

// That part of the screen the window opens on: its parent's screen, or the primary one.
QRect screenRoom(const QWidget& window);

// The frame around the window: as drawn, once the window system has drawn one; before that, the
// frame of another window of the program on screen, or a frame as large as common desktops draw.
QMargins windowFrame(const QWidget& window);

// Whether contents of this size, with the frame, fit the screen's room.
bool fitsOnScreen(const QWidget& window, QSize size);

// Gives a top-level window the wanted size, made smaller where the screen has no room for it,
// and places it over the middle of its parent's window (or of the screen), moved as far as it
// must to stand whole on the screen. Call it instead of resize() before the window is first
// shown; once shown, the window is checked again against the frame the window system drew.
void fitOnScreen(QWidget& window, QSize wanted);

// As fitOnScreen, with the size the user left the window at while that still fits this screen
// (a size from a larger monitor does not); `wanted` otherwise.
void fitOnScreen(QWidget& window, QSize remembered, QSize wanted);

} // namespace app
