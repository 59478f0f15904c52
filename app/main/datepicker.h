#pragma once

#include <QDateEdit>
#include <QDateTime>

#include <chrono>

namespace app {

// A date picker that shows the date only and holds it at a fixed time of day, 19:17:34.843,
// the time of its first value; choosing another date keeps that time. The age comparisons of
// the reports rely on the value lying after midnight of its date.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    DatePicker(QDate initial, QWidget* parent);

    static QTime timeOfDay();

    QDateTime value() const;
    std::chrono::year_month_day day() const;
    void setDay(std::chrono::year_month_day day);
};

} // namespace app
