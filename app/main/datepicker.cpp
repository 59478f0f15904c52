/*
 * Implements a line edit whose text is the only store of its date: date() parses it afresh on each
 * call, and value() and day() build on that. While the user types, a refusal mark can be cleared
 * but not set; settle() sets it once editing finishes, or writes the date out in full. The
 * calendar is created on first use and puts its choice back through setDate(), so both ways of
 * entry end in the same text.
 */
#include "app/main/datepicker.h"

#include "app/language.h"
#include "app/shared/dates.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace app {

namespace {

const QColor RefusedBackground(255, 205, 205);

// A small calendar sheet for the button at the end of the entry.
QIcon calendarIcon() {
    QPixmap sheet(16, 16);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(190, 40, 40));
    // The day marks stand at x 3, 6, 9 and 12 and y 7, 9 and 11, inside the frame and below the
    // red band.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.fillRect(3 + col * 3, 7 + row * 2, 2, 1, QColor(60, 60, 60));
    return QIcon(sheet);
}

} // namespace

DatePicker::DatePicker(QDate initial, QWidget* parent) : QLineEdit(parent) {
    setMaxLength(10);
    // Restricts the characters only. Empty and half-typed texts also match, which matters because
    // QLineEdit withholds editingFinished while its validator is unsatisfied, and settle() would
    // then not run.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this));
    setPlaceholderText(tr("dd.mm.yyyy"));
    setAccessibleDescription(tr("A date as day.month.year, for example 31.12.2025; Alt+Down opens a calendar."));
    QAction* pick = addAction(calendarIcon(), QLineEdit::TrailingPosition);
    pick->setToolTip(tr("Choose the date in a calendar"));
    // The button the action makes has no text of its own: a screen reader names it by this.
    for (QToolButton* button : findChildren<QToolButton*>())
        button->setAccessibleName(pick->toolTip());
    connect(pick, &QAction::triggered, this, &DatePicker::showCalendar);
    // textEdited is emitted for the user's edits but not for setText(), so setDate() and settle()
    // do not announce a change.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_marked && hasDate())
            setMarked(false);
        emit dateEdited();
    });
    connect(this, &QLineEdit::editingFinished, this, &DatePicker::settle);
    setDate(initial);
}

DatePicker::~DatePicker() = default;

QTime DatePicker::timeOfDay() {
    return QTime(19, 17, 34, 843);
}

QDate DatePicker::date() const {
    const std::optional<QDate> typed = parseTypedDate(text());
    return typed ? *typed : QDate();
}

void DatePicker::setDate(QDate date) {
    setText(dayText(date));
    // Sets or clears the mark at once, without waiting for the user to leave the entry.
    setMarked(!date.isValid());
}

QDateTime DatePicker::value() const {
    return QDateTime(date(), timeOfDay());
}

std::chrono::year_month_day DatePicker::day() const {
    return toYearMonthDay(date());
}

void DatePicker::setDay(std::chrono::year_month_day ymd) {
    setDate(toQDate(ymd));
}

// When the user leaves the entry: a date is written out in full, anything else is marked.
void DatePicker::settle() {
    const QDate typed = date();
    if (typed.isValid()) {
        const QString full = dayText(typed);
        // setText() moves the cursor and drops the undo history, so a text already in full is left
        // alone.
        if (full != text())
            setText(full);
    }
    setMarked(!typed.isValid());
}

void DatePicker::setMarked(bool marked) {
    if (marked == m_marked)
        return;
    m_marked = marked;
    // Only the base colour changes; unmarking takes it from a default palette, which is the
    // application's, so no earlier colour has to be stored.
    QPalette colours = palette();
    if (marked)
        colours.setColor(QPalette::Base, RefusedBackground);
    else
        colours.setColor(QPalette::Base, QPalette().color(QPalette::Base));
    setPalette(colours);
    setToolTip(marked ? tr("There is no such date. Type it as day.month.year, for example 31.12.2025.") : QString());
}

void DatePicker::showCalendar() {
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setObjectName(objectName() + QStringLiteral("Calendar"));
        m_calendar->setGridVisible(true);
        // Months and weekdays in the program's language, not the computer's.
        m_calendar->setLocale(languageLocale(programLanguage()));
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate chosen) {
            m_calendar->hide();
            setDate(chosen);
            emit dateEdited();
            setFocus();
        });
        // Pressing Enter on a day emits activated; passing it on as clicked makes the keyboard use
        // the handler above.
        connect(m_calendar, &QCalendarWidget::activated, m_calendar, &QCalendarWidget::clicked);
    }
    // An entry without a date opens the calendar on the current day.
    const QDate shown = hasDate() ? date() : QDate::currentDate();
    m_calendar->setSelectedDate(shown);
    m_calendar->setCurrentPage(shown.year(), shown.month());
    m_calendar->adjustSize();
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus();
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    // These keys are consumed here and do not reach QLineEdit.
    if ((event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) || event->key() == Qt::Key_F4) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace app
