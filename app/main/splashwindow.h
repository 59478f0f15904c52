#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace app {

// The borderless, always-on-top window that asks the user to wait while the program starts,
// frmLoading: a frame of four panels, the cream panel Panel1 with its two lines, and the
// progress bar Start (0 to 100). Centred on the desktop; visible once made.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

    int position() const;
    // Moves the bar on by `step` (held at 100) and draws the window at once, without taking
    // input.
    void advance(int step);
    // Waits until the window system shows the window (events other than input are handled
    // meanwhile), then draws the whole window and hands it to the screen.
    void paintNow();

private:
    QProgressBar* m_start;
};

} // namespace app
