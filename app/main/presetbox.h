#pragma once

#include "app/shared/periodpresets.h"

#include <QComboBox>

#include <chrono>
#include <functional>
#include <optional>

class QDialog;
class QFormLayout;
class QPushButton;

namespace app {

class DatePicker;

// The period presets beside a panel's two date pickers: choosing one sets both dates. A date
// the user changes by hand turns the choice into "another period".
class PresetBox : public QComboBox {
    Q_OBJECT
public:
    PresetBox(DatePicker* from, DatePicker* to, std::function<std::chrono::year_month_day()> today, QWidget* parent);

    // The preset the dates follow, if any.
    std::optional<PeriodPreset> preset() const;
    // Sets both dates to the preset's period as seen today, without announcing a choice.
    void apply(PeriodPreset preset);
    // Sets both dates to a period of the user's own ("Another period"), without announcing it.
    void showPeriod(const data::Period& period);

signals:
    // The user chose a preset, or left the presets by changing a date (empty).
    void choiceChanged(std::optional<app::PeriodPreset> preset);

private:
    int otherPeriodIndex() const { return count() - 1; }

    DatePicker* m_from;
    DatePicker* m_to;
    std::function<std::chrono::year_month_day()> m_today;
};

// The user's name of a preset.
QString presetName(PeriodPreset preset);

// The period of a dialog: the presets and the two dates, as three rows of the dialog's form,
// starting at the previous complete quarter. The controls are named by a prefix ("sest":
// sestPeriod, sestDatumOd, sestDatumDo) and belong to the dialog.
class DialogPeriod {
public:
    DialogPeriod(const QString& namePrefix, std::function<std::chrono::year_month_day()> today, QFormLayout* form,
                 QWidget* dialog);

    DatePicker* from() const { return m_from; }
    DatePicker* to() const { return m_to; }
    PresetBox* presets() const { return m_preset; }
    // Valid only after check() said yes.
    data::Period period() const;

    // Whether both entries hold a date and the period runs forwards; if not, a message over the
    // dialog names the entry or the dates, and the entry at fault takes the focus.
    bool check() const;

private:
    QWidget* m_dialog;
    DatePicker* m_from;
    DatePicker* m_to;
    PresetBox* m_preset;
};

// Lays out a period dialog: its form, the note under it and the buttons, the accepting one
// (named, the default) beside "Cancel"; the dialog opens whole on the screen. Returns the
// accepting button.
QPushButton* layOutPeriodDialog(QDialog& dialog, QFormLayout* form, const QString& note, const QString& acceptText,
                                const QString& acceptName);

} // namespace app
