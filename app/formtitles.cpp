/*
 * Maps a morbidity or visits form to an English source title and translates it on each call, so
 * the result follows the translators installed at that moment.
 */
#include "app/formtitles.h"

#include <QCoreApplication>

namespace app {

namespace {

// The context must equal the one in the QT_TRANSLATE_NOOP marks below: those only let the
// extraction tool find the literals, and the lookup happens here. A text with no translation comes
// back in English.
QString translated(const char* text) {
    return QCoreApplication::translate("app::FormTitles", text);
}

} // namespace

QString formTitle(reports::morbidity::MorbidityForm form) {
    using reports::morbidity::MorbidityForm;
    switch (form) {
    case MorbidityForm::Deca:
        return translated(
            QT_TRANSLATE_NOOP("app::FormTitles", "Diseases and conditions by age and sex, general medicine"));
    case MorbidityForm::Mladina:
        return translated(
            QT_TRANSLATE_NOOP("app::FormTitles", "Diseases and conditions by age and sex, school children and youth"));
    case MorbidityForm::PolDeca:
        return translated(QT_TRANSLATE_NOOP("app::FormTitles", "Diseases and conditions by age and sex, children"));
    }
    // Reached only by a value outside the cases above; the title is then null.
    return {};
}

QString formTitle(reports::visits::VisitsForm form) {
    using reports::visits::VisitsForm;
    switch (form) {
    case VisitsForm::PosetaOrdinacija:
        return translated(QT_TRANSLATE_NOOP("app::FormTitles", "Visits to the surgery, general medicine"));
    case VisitsForm::PosetaMladina:
        return translated(QT_TRANSLATE_NOOP("app::FormTitles", "Visits to the surgery, school children and youth"));
    case VisitsForm::PosetaDeca:
        return translated(QT_TRANSLATE_NOOP("app::FormTitles", "Visits to the surgery, children"));
    }
    return {};
}

} // namespace app
