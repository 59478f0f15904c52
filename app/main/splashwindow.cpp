#include "app/main/splashwindow.h"

#include "app/formtext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace app {

namespace {

// The colours of the frame and of Panel1: the desktop's inactive-caption gradient and cream.
const QColor FrameColour(215, 228, 242);
const QColor Cream(255, 251, 240);

QFrame* panel(QWidget* parent, const char* name, const QRect& at, const QColor& colour) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(at);
    frame->setAutoFillBackground(true);
    frame->setBackgroundRole(QPalette::Window);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
    return frame;
}

} // namespace

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmLoading"));
    setWindowTitle(QStringLiteral("Sorvana"));
    setFixedSize(494, 152);
    setFont(formFont(MacCSwiss, -37));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    panel(this, "FrameTop", {0, 0, 494, 17}, FrameColour);
    panel(this, "FrameBottom", {0, 136, 494, 16}, FrameColour);
    panel(this, "FrameLeft", {0, 17, 14, 119}, FrameColour);
    panel(this, "FrameRight", {480, 17, 14, 119}, FrameColour);

    QFrame* panel1 = panel(this, "Panel1", {15, 20, 465, 101}, Cream);
    auto* label1 = new QLabel(formText("Ve molime po~ekajte", MacCSwiss), panel1);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(1, 1, 463, 42);
    auto* label2 = new QLabel(formText("se startuva programot ...", MacCSwiss), panel1);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(0, 48, 444, 42);

    m_start = new QProgressBar(this);
    m_start->setObjectName(QStringLiteral("Start"));
    m_start->setGeometry(15, 120, 465, 17);
    m_start->setRange(0, 100);
    m_start->setValue(0);
    m_start->setTextVisible(false);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
}

int SplashWindow::position() const {
    return m_start->value();
}

void SplashWindow::advance(int step) {
    m_start->setValue(std::min(m_start->maximum(), m_start->value() + step));
    paintNow();
}

void SplashWindow::paintNow() {
    // A window just shown is drawn only once the window system has mapped it; a window system
    // that never says so costs a second at most.
    constexpr int LongestWaitMs = 1000;
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < LongestWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    // What the window system has said meanwhile (activation changes the bar's colour) first,
    // then the picture.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

} // namespace app
