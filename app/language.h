#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace app {

// The languages the program speaks. Its texts are written in English and translated into
// Macedonian; the forms' own texts are never translated.
enum class Language { Macedonian, English };

// The setting "language" ("mk" or "en") wins; without it, English under an English locale and
// Macedonian under every other, the C locale included.
Language chooseLanguage(const QString& setting, const QLocale& system);

// Installs the translations of the program and of the toolkit's dialogs into the running
// application, for the language the user's settings and locale choose. Call once after the application object is made
// and before the first window or message. Returns the language chosen.
Language installTranslators(QCoreApplication& application);

// The language installTranslators chose; Macedonian before it ran.
Language programLanguage();

// The locale of a language, for what the toolkit spells out itself (the months and weekdays of
// a calendar). Days and counts the program writes never take it: see app/main/dates.h.
QLocale languageLocale(Language language);

} // namespace app
