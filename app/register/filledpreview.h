#pragma once

#include "app/preview/previewitem.h"
#include "app/register/registerservices.h"
#include "register/recording.h"
#include "reportdoc/document.h"
#include "reports/forms/filledform.h"

#include <QString>

namespace app::registerui {

// The form's empty template.
reportdoc::Document formTemplate(const reports::forms::FormId& form);

// A filled form as the preview shows it: its template with the form's cells, titled by the form,
// its files named by filledFileName(), and the filled form kept with it.
PreviewItem filledPreviewItem(const reports::forms::FilledForm& filled);

// The name every preview of a filled form offers for its files: the form's title, for a
// morbidity form the doctor's code (or all doctors) and a chosen settlement, then the period
// ("… сите лекари град 01.07.2026-30.09.2026").
QString filledFileName(const reports::forms::FilledForm& filled);

// A form made again on today's data, as the preview of a run shows it: the account of its run
// beside the pages, the visits behind a count cell through the services, and what an age column
// counts in its headings' tool tips.
PreviewItem madePreviewItem(const registry::RecordedForm& made, const RegisterServices& services);

} // namespace app::registerui
