/*
 * Keeps a choice of period and two date pickers in step, and builds the period part of a dialog
 * around them. Choosing a preset computes its period from today and writes both pickers; a hand
 * edit in either picker moves the box to its last entry, which stands for no preset. DialogPeriod
 * puts the three controls into a form, and its check() must pass before period() is read.
 */
#include "app/main/presetbox.h"

#include "app/shared/screenfit.h"

#include "app/audit/accounttext.h"
#include "app/formtext.h"
#include "app/main/datepicker.h"
#include "app/shared/dates.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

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
    // Has to stay the last entry: otherPeriodIndex() goes by position, and this one carries no
    // preset number as item data.
    addItem(tr("Another period"));
    setCurrentIndex(otherPeriodIndex());
    setAccessibleName(tr("Period"));
    setToolTip(tr("Sets both dates to a whole period before today"));

    // activated comes from a choice by the user and not from setCurrentIndex, so apply() can move
    // the index without coming back here.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index == otherPeriodIndex()) {
            emit choiceChanged(std::nullopt);
            return;
        }
        const auto chosen = static_cast<PeriodPreset>(itemData(index).toInt());
        apply(chosen);
        emit choiceChanged(chosen);
    });
    // Connected in the constructor, this runs ahead of slots connected to dateEdited later;
    // wirePeriod's slot counts on preset() being empty by then. Further edits find the box on the
    // last entry and announce nothing.
    for (DatePicker* picker : {m_from, m_to})
        connect(picker, &DatePicker::dateEdited, this, [this] {
            if (currentIndex() != otherPeriodIndex()) {
                setCurrentIndex(otherPeriodIndex());
                emit choiceChanged(std::nullopt);
            }
        });
}

std::optional<PeriodPreset> PresetBox::preset() const {
    // Without the first test an index of -1 would read as number 0 and be cast to a preset.
    if (currentIndex() < 0 || currentIndex() == otherPeriodIndex())
        return std::nullopt;
    return static_cast<PeriodPreset>(itemData(currentIndex()).toInt());
}

void PresetBox::apply(PeriodPreset preset) {
    // Today is asked for at each call, not kept from construction.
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

DialogPeriod::DialogPeriod(const QString& namePrefix, std::function<std::chrono::year_month_day()> today,
                           QFormLayout* form, QWidget* dialog)
    : m_dialog(dialog) {
    // The dialog owns the controls; this object keeps bare pointers to them. Both pickers start
    // without a date until apply() below fills them.
    m_from = new DatePicker(QDate(), dialog);
    m_from->setObjectName(namePrefix + QStringLiteral("DatumOd"));
    m_to = new DatePicker(QDate(), dialog);
    m_to->setObjectName(namePrefix + QStringLiteral("DatumDo"));
    m_preset = new PresetBox(m_from, m_to, std::move(today), dialog);
    m_preset->setObjectName(namePrefix + QStringLiteral("Period"));
    m_preset->apply(PeriodPreset::PreviousQuarter);
    form->addRow(PresetBox::tr("Period:"), m_preset);
    form->addRow(formText("Datum od:", MacCSwiss), m_from);
    form->addRow(formText("Datum do:", MacCSwiss), m_to);
}

data::Period DialogPeriod::period() const {
    return {m_from->day(), m_to->day()};
}

bool DialogPeriod::check() const {
    for (DatePicker* picker : {m_from, m_to}) {
        // settle() goes first, so that hasDate() and refusal() speak of the settled entry. With
        // two bad entries the message is about the first date.
        picker->settle();
        if (picker->hasDate())
            continue;
        QMessageBox::information(m_dialog, m_dialog->windowTitle(), picker->refusal());
        picker->setFocus();
        return false;
    }
    // Equal days pass: a period may be a single day.
    if (m_from->day() > m_to->day()) {
        QMessageBox::information(m_dialog, m_dialog->windowTitle(),
                                 audit::AccountText::reversedPeriod(dayText(m_from->day()), dayText(m_to->day())));
        m_from->setFocus();
        return false;
    }
    return true;
}

QPushButton* layOutPeriodDialog(QDialog& dialog, QFormLayout* form, const QString& note, const QString& acceptText,
                                const QString& acceptName) {
    auto* noteLabel = new QLabel(note, &dialog);
    noteLabel->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* accept = buttons->addButton(acceptText, QDialogButtonBox::AcceptRole);
    accept->setObjectName(acceptName);
    accept->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setText(PresetBox::tr("Cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // The dialog must not have a layout yet, nor the form a parent layout, as this column takes
    // both places.
    auto* column = new QVBoxLayout(&dialog);
    column->addLayout(form);
    column->addWidget(noteLabel);
    column->addWidget(buttons);
    // Comes last, because the size hint covers what the layout holds by then.
    fitOnScreen(dialog, dialog.sizeHint());
    return accept;
}

} // namespace app
