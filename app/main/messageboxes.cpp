/*
 * Puts the user's messages on screen as modal boxes: the three kinds of message share one helper,
 * which chooses the parent window and runs the box until it is answered, so a caller goes on only
 * afterwards.
 */
#include "app/main/messageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace app {

namespace {

int showBox(QWidget* window, QMessageBox::Icon icon, const QString& text, const QString& details = {},
            QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
    // Visibility is tested at each call, so one object serves both before and after its window is
    // shown.
    QWidget* parent = window && window->isVisible() ? window : nullptr;
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, buttons, parent);
    box.setObjectName(icon == QMessageBox::Critical ? QStringLiteral("errorBox") : QStringLiteral("messageBox"));
    if (!details.isEmpty())
        box.setDetailedText(details);
    if (!parent)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec();
}

} // namespace

void MessageBoxes::information(const QString& text) {
    showBox(m_window, QMessageBox::Information, text);
}

void MessageBoxes::error(const QString& text, const QString& details) {
    showBox(m_window, QMessageBox::Critical, text, details);
}

bool MessageBoxes::question(const QString& text) {
    // Escape or closing the box counts as No, the only button with a rejecting role, so the result
    // is true only after a click on Yes.
    return showBox(m_window, QMessageBox::Question, text, {}, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace app
