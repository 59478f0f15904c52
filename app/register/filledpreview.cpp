/*
 * Turns filled forms into items the preview can show. filledPreviewItem() writes the form's cells
 * into a fresh copy of its template and adds the title and the file name; madePreviewItem() builds
 * on that for a form that has just been made, adding the account of its run and the callbacks for
 * its cells. Nothing here reads the database.
 */
#include "app/register/filledpreview.h"

#include "app/audit/accounttext.h"
#include "app/explain/accountpanel.h"
#include "app/explain/explainedtables.h"
#include "app/formtitles.h"
#include "app/preview/filenames.h"
#include "app/records/recordtexts.h"
#include "app/shared/dates.h"
#include "reportdoc/templates/templates.h"

#include <QApplication>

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
    // Reached only by a value that has no case above.
    return reportdoc::frxDeca();
}

PreviewItem filledPreviewItem(const reports::forms::FilledForm& filled) {
    reportdoc::Document document = formTemplate(filled.form);
    // Cells are matched to the template's texts by name, and their bytes are UTF-8.
    for (const reports::CellText& cell : filled.cells)
        document.setText(cell.name, cell.text, reportdoc::TextEncoding::Utf8);
    PreviewItem item;
    item.document = std::move(document);
    item.title = std::visit([](auto f) { return formTitle(f); }, filled.form);
    item.baseFileName = filledFileName(filled);
    item.filled = filled;
    return item;
}

QString filledFileName(const reports::forms::FilledForm& filled) {
    QString name = std::visit([](auto f) { return formTitle(f); }, filled.form);
    // The visits forms get just their title and period, since doctor and settlement are choices of
    // the morbidity form. GradSelo adds nothing to the name.
    if (std::holds_alternative<MorbidityForm>(filled.form)) {
        name += u' ' + (filled.doctor ? QString::fromUtf8(filled.doctor->lekar_s.data(),
                                                          static_cast<qsizetype>(filled.doctor->lekar_s.size()))
                                      : records::RecordTexts::tr("all doctors"));
        if (filled.settlement != data::Settlement::GradSelo)
            name += u' ' + records::RecordTexts::settlement(filled.settlement);
    }
    // Cleaned last, so that the doctor's code and the translated words are covered too.
    return safeFileName(name + u' ' + periodText(filled.period.from, filled.period.to));
}

PreviewItem madePreviewItem(const registry::RecordedForm& made, const RegisterServices& services) {
    PreviewItem item = filledPreviewItem(made.filled);
    const explain::AccountView account = explain::ExplainedTables::account(made.account);
    // The callbacks hold copies, because the item outlives both the recorded form and the services
    // passed in. The account is built once, and the panel and the item's own account come from
    // that same view.
    item.makeSidePanel = [account](QWidget* parent) -> QWidget* { return new explain::AccountPanel(account, parent); };
    item.account = [account]() -> std::optional<explain::AccountView> { return account; };
    const reports::forms::FormId form = made.filled.form;
    // Without this service the callback stays unset.
    if (services.openCellVisits) {
        // The same period, doctor and settlement as the form's own run, so the visits listed are
        // asked for under the form's choices.
        const reports::morbidity::MorbidityRequest request = requestOf(made.filled);
        item.onCellActivated = [services, form, request, baseFileName = item.baseFileName](const QString& cell) {
            // The preview is modal: the list opens over it, as its own window.
            QWidget* over = QApplication::activeModalWidget();
            services.openCellVisits(form, request, baseFileName, cell, over ? over : QApplication::activeWindow());
        };
    }
    item.cellTip = [form](const QString& cell) { return audit::AccountText::ageColumnTip(form, cell); };
    return item;
}

} // namespace app::registerui
