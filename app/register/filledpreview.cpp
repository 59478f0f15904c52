#include "app/register/filledpreview.h"

#include "app/formtitles.h"
#include "reportdoc/templates/templates.h"
#include "reports/forms/formfiles.h"

#include <variant>

namespace app::registerui {

using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

reportdoc::Document formTemplate(const reports::forms::FormId& form) {
    if (const auto* morbidity = std::get_if<MorbidityForm>(&form)) {
        switch (*morbidity) {
        case MorbidityForm::Deca:
            return reportdoc::frxDeca();
        case MorbidityForm::Mladina:
            return reportdoc::frxMladina();
        case MorbidityForm::PolDeca:
            return reportdoc::frxDeca1();
        }
    }
    switch (std::get<VisitsForm>(form)) {
    case VisitsForm::PosetaOrdinacija:
        return reportdoc::frxPosetaOrdinacija();
    case VisitsForm::PosetaMladina:
        return reportdoc::frxPosetaMladina();
    case VisitsForm::PosetaDeca:
        return reportdoc::frxPosetaDeca();
    }
    return reportdoc::frxDeca();
}

PreviewItem filledPreviewItem(const reports::forms::FilledForm& filled) {
    reportdoc::Document document = formTemplate(filled.form);
    for (const reports::CellText& cell : filled.cells)
        document.setText(cell.name, cell.text, reportdoc::TextEncoding::Utf8);
    PreviewItem item;
    item.document = std::move(document);
    item.title = std::visit([](auto f) { return formTitle(f); }, filled.form);
    item.baseFileName = QString::fromStdString(reports::forms::periodFileName(
        reports::forms::formName(filled.form), filled.period.from, filled.period.to));
    item.filled = filled;
    return item;
}

} // namespace app::registerui
