#include "app/main/presetbox.h"

#include "app/main/datepicker.h"

#include <QCoreApplication>

namespace app {

QString presetName(PeriodPreset preset) {
    switch (preset) {
    case PeriodPreset::LastThreeMonths:
        return PresetBox::tr("Last three months");
    case PeriodPreset::PreviousMonth:
        return PresetBox::tr("Previous month");
    case PeriodPreset::PreviousQuarter:
        return PresetBox::tr("Previous quarter");
    case PeriodPreset::PreviousHalfYear:
        return PresetBox::tr("Previous half-year");
    case PeriodPreset::PreviousYear:
        return PresetBox::tr("Previous year");
    }
    return {};
}

PresetBox::PresetBox(DatePicker* from, DatePicker* to, std::function<std::chrono::year_month_day()> today,
                     QWidget* parent)
    : QComboBox(parent), m_from(from), m_to(to), m_today(std::move(today)) {
    for (PeriodPreset preset : AllPeriodPresets)
        addItem(presetName(preset), static_cast<int>(preset));
    addItem(tr("Another period"));
    setCurrentIndex(otherPeriodIndex());
    setAccessibleName(tr("Period"));
    setToolTip(tr("Sets both dates to a whole period before today"));

    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index == otherPeriodIndex()) {
            emit choiceChanged(std::nullopt);
            return;
        }
        const auto chosen = static_cast<PeriodPreset>(itemData(index).toInt());
        apply(chosen);
        emit choiceChanged(chosen);
    });
    for (DatePicker* picker : {m_from, m_to})
        connect(picker, &DatePicker::dateEdited, this, [this] {
            if (currentIndex() != otherPeriodIndex()) {
                setCurrentIndex(otherPeriodIndex());
                emit choiceChanged(std::nullopt);
            }
        });
}

std::optional<PeriodPreset> PresetBox::preset() const {
    if (currentIndex() < 0 || currentIndex() == otherPeriodIndex())
        return std::nullopt;
    return static_cast<PeriodPreset>(itemData(currentIndex()).toInt());
}

void PresetBox::apply(PeriodPreset preset) {
    const data::Period period = presetPeriod(preset, m_today());
    m_from->setDay(period.from);
    m_to->setDay(period.to);
    setCurrentIndex(findData(static_cast<int>(preset)));
}

void PresetBox::showPeriod(const data::Period& period) {
    m_from->setDay(period.from);
    m_to->setDay(period.to);
    setCurrentIndex(otherPeriodIndex());
}

} // namespace app
