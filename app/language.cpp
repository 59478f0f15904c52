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

// The toolkit's rule for Macedonian counts takes the first form for every number that ends in 1,
// 11 and 111 included, and a form of its own for numbers that end in 2; Macedonian says "1 посета",
// "21 посета", but "11 посети". The translations give the plural as the second and the third
// form, and a count whose last two digits are 11 is asked for with a number of the plural. The
// count shown in the text stays the one given.
class MacedonianTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        constexpr int APlural = 5;
        return QTranslator::translate(context, source, disambiguation, n >= 0 && n % 100 == 11 ? APlural : n);
    }
};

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
    // The default format: on Windows the settings file platform::keepSettingsInDataFolder chose.
    const QSettings settings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("izvestai"),
                             QStringLiteral("izvestai"));
    const Language language = chooseLanguage(settings.value(QStringLiteral("language")).toString(), QLocale::system());
    chosenLanguage = language;
    if (language == Language::English)
        return language;
    for (const char* file : TranslationFiles) {
        auto* translator = new MacedonianTranslator(&application);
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
