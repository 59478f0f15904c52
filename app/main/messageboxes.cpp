#include "app/main/messageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace app {

namespace {

void showBox(QWidget* window, QMessageBox::Icon icon, const QString& text) {
    QWidget* parent = window && window->isVisible() ? window : nullptr;
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    if (!parent)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace

void MessageBoxes::information(const QString& text) {
    showBox(m_window, QMessageBox::Information, text);
}

void MessageBoxes::error(const QString& text) {
    showBox(m_window, QMessageBox::Critical, text);
}

} // namespace app
