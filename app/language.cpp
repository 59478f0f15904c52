#include "app/language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace app {

namespace {

// The translations built into the program: the program's own texts and the entries for the
// toolkit's standard dialogs and buttons, which the toolkit ships no Macedonian for.
constexpr const char* TranslationFiles[] = {":/translations/izvestai_mk.qm", ":/translations/qt_mk.qm"};

Language chosenLanguage = Language::Macedonian;

} // namespace

Language chooseLanguage(const QString& setting, const QLocale& system) {
    const QString chosen = setting.trimmed().toLower();
    if (chosen == QStringLiteral("en"))
        return Language::English;
    if (chosen == QStringLiteral("mk"))
        return Language::Macedonian;
    return system.language() == QLocale::English ? Language::English : Language::Macedonian;
}

Language installTranslators(QCoreApplication& application) {
    // The desktop and the batch program read the same setting, whatever names the application
    // object was given.
    const QSettings settings(QStringLiteral("izvestai"), QStringLiteral("izvestai"));
    const Language language = chooseLanguage(settings.value(QStringLiteral("language")).toString(), QLocale::system());
    chosenLanguage = language;
    if (language == Language::English)
        return language;
    for (const char* file : TranslationFiles) {
        auto* translator = new QTranslator(&application);
        if (translator->load(QString::fromLatin1(file)))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
    return language;
}

Language programLanguage() {
    return chosenLanguage;
}

QLocale languageLocale(Language language) {
    // English with the week from Monday, as the Macedonian calendar has it.
    return language == Language::English ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                         : QLocale(QLocale::Macedonian, QLocale::Macedonia);
}

} // namespace app
