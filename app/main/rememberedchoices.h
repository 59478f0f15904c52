#pragma once

#include "app/main/datepicker.h"
#include "app/shared/periodpresets.h"
#include "app/main/presetbox.h"
#include "data/morbidityfilter.h"
#include "data/query.h"

#include <QObject>
#include <QSettings>
#include <QString>

#include <optional>

namespace app {

// A settlement choice under its settings key ("grad", "selo", "gradselo"), and back (both for
// anything else).
QString settlementKey(data::Settlement settlement);
data::Settlement settlementFromKey(const QString& key);

// A period preset under a key; none removes it.
void rememberPreset(QSettings& settings, const QString& key, const std::optional<PeriodPreset>& preset);
std::optional<PeriodPreset> rememberedPreset(const QSettings& settings, const QString& key);

// A period the user typed, under the keys key + "From" and key + "To"; none removes it. A
// remembered period that does not read, or runs backwards, reads as none.
void rememberTypedPeriod(QSettings& settings, const QString& key, const std::optional<data::Period>& period);
std::optional<data::Period> rememberedTypedPeriod(const QSettings& settings, const QString& key);

// Remembers a panel's period under panelKey as the user leaves it: a preset, or the two days typed.
// The settings must outlive the context.
void wirePeriod(QObject* context, QSettings& settings, const QString& panelKey, PresetBox* presets, DatePicker* from,
                DatePicker* to);

// Puts back a panel's remembered period: its preset, else the days typed; none leaves it as it is.
void restorePeriod(const QSettings& settings, const QString& panelKey, PresetBox* presets);

} // namespace app
