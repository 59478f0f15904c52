#pragma once

#include <QDate>
#include <QString>

class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

// Shared by the report panels; not part of the library's interface.
namespace app::detail {

// The pickers' first values, before the window sets the period.
inline QDate initialFromDate() {
    return QDate(1899, 12, 30);
}
inline QDate initialToDate() {
    return QDate(2008, 3, 23);
}

// A label in the panel's face that stands to the left of a control, ending just before it.
QLabel* labelBefore(QWidget* control, const char* text, const QString& name);

// Enter or Return that reached the panel (no control inside took it) presses the panel's
// button; returns whether it did.
bool runsReport(QKeyEvent& event, QPushButton* button);

// An object name: a stem and the panel's suffix.
inline QString controlName(const char* stem, const char* suffix) {
    return QString::fromLatin1(stem) + QString::fromLatin1(suffix);
}

} // namespace app::detail
