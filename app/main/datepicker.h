#pragma once

#include <QDateTime>
#include <QLineEdit>

#include <chrono>
#include <optional>

class QCalendarWidget;

namespace app {

// A date entry that shows and takes dd.MM.yyyy (a four-digit year in every locale) and holds
// its date at a fixed time of day, 19:17:34.843, the time of its first value; choosing another
// date keeps that time. The age comparisons of the reports rely on the value lying after
// midnight of its date.
//
// A whole date typed as "31.12.2025", "1.7.2026", "31122025" or "2025-12-31" gives exactly that
// date, shown as 31.12.2025 once the user leaves the entry. Text
// that is no date (31.09.2026, a two-digit year) is never turned into a neighbouring day: the
// entry is marked and date() is invalid until the text is a date again. A calendar pops up
// from the button at its end, or with Alt+Down.
class DatePicker : public QLineEdit {
    Q_OBJECT
public:
    DatePicker(QDate initial, QWidget* parent);
    ~DatePicker() override;

    static QTime timeOfDay();

    // The date shown; invalid while the text is not a whole date.
    QDate date() const;
    bool hasDate() const { return date().isValid(); }
    void setDate(QDate date);

    // Valid only with hasDate().
    QDateTime value() const;
    std::chrono::year_month_day day() const;
    void setDay(std::chrono::year_month_day day);

    // Whether the entry shows itself refused (after the user left text that is no date).
    bool isMarked() const { return m_marked; }

    // The entry as a message names it: its label and the title of the panel it stands in
    // ("Датум од" in "Извештај за посета за деца").
    QString fieldName() const;
    // Why the entry holds no date, naming the entry: left empty, or its text no date.
    QString refusal() const;

    void showCalendar();
    // Writes a date out in full (1.7.2026 as 01.07.2026), or marks the entry when its text is
    // no date. Done whenever the user leaves the entry.
    void settle();

signals:
    // The user changed the date, by typing or in the calendar; not sent by setDate().
    void dateEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setMarked(bool marked);

    bool m_marked = false;
    QCalendarWidget* m_calendar = nullptr;
};

} // namespace app
