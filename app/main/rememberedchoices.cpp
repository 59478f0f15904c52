// The choices of the panels kept across starts in the program's settings.
#include "app/main/rememberedchoices.h"

#include "app/shared/dates.h"
#include "reports/forms/formfiles.h"

#include <QDate>

namespace app {

QString settlementKey(data::Settlement settlement) {
    return QString::fromLatin1(reports::forms::settlementName(settlement));
}

data::Settlement settlementFromKey(const QString& key) {
    if (key == QStringLiteral("grad"))
        return data::Settlement::Grad;
    if (key == QStringLiteral("selo"))
        return data::Settlement::Selo;
    return data::Settlement::GradSelo;
}

void rememberPreset(QSettings& settings, const QString& key, const std::optional<PeriodPreset>& preset) {
    if (preset)
        settings.setValue(key, QString::fromLatin1(presetKey(*preset).data(), presetKey(*preset).size()));
    else
        settings.remove(key);
}

std::optional<PeriodPreset> rememberedPreset(const QSettings& settings, const QString& key) {
    return presetFromKey(settings.value(key).toString().toStdString());
}

// A period the user typed is remembered as its first and last day ("2026-07-01"), under the
// keys + "From" and + "To"; choosing a preset forgets it.
void rememberTypedPeriod(QSettings& settings, const QString& key, const std::optional<data::Period>& period) {
    if (!period) {
        settings.remove(key + QStringLiteral("From"));
        settings.remove(key + QStringLiteral("To"));
        return;
    }
    settings.setValue(key + QStringLiteral("From"), toQDate(period->from).toString(Qt::ISODate));
    settings.setValue(key + QStringLiteral("To"), toQDate(period->to).toString(Qt::ISODate));
}

std::optional<data::Period> rememberedTypedPeriod(const QSettings& settings, const QString& key) {
    const QDate from = QDate::fromString(settings.value(key + QStringLiteral("From")).toString(), Qt::ISODate);
    const QDate to = QDate::fromString(settings.value(key + QStringLiteral("To")).toString(), Qt::ISODate);
    if (!from.isValid() || !to.isValid() || to < from)
        return std::nullopt;
    return data::Period{toYearMonthDay(from), toYearMonthDay(to)};
}

// Remembers the panel's period as the user leaves it: a preset, or the two days typed.
void wirePeriod(QObject* context, QSettings& settings, const QString& panelKey, PresetBox* presets, DatePicker* from,
                DatePicker* to) {
    QObject::connect(presets, &PresetBox::choiceChanged, context,
                     [&settings, panelKey](std::optional<PeriodPreset> preset) {
                         rememberPreset(settings, panelKey + QStringLiteral("preset"), preset);
                         if (preset)
                             rememberTypedPeriod(settings, panelKey + QStringLiteral("typed"), std::nullopt);
                     });
    for (DatePicker* picker : {from, to})
        QObject::connect(picker, &DatePicker::dateEdited, context, [&settings, panelKey, presets, from, to] {
            if (!presets->preset() && from->hasDate() && to->hasDate())
                rememberTypedPeriod(settings, panelKey + QStringLiteral("typed"),
                                    data::Period{from->day(), to->day()});
        });
}

// The panel's remembered period: its preset, else the days typed; none leaves it as it is.
void restorePeriod(const QSettings& settings, const QString& panelKey, PresetBox* presets) {
    if (const auto preset = rememberedPreset(settings, panelKey + QStringLiteral("preset")))
        presets->apply(*preset);
    else if (const auto typed = rememberedTypedPeriod(settings, panelKey + QStringLiteral("typed")))
        presets->showPeriod(*typed);
}

} // namespace app
