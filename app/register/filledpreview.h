#pragma once

#include "app/preview/previewitem.h"
#include "reportdoc/document.h"
#include "reports/forms/filledform.h"

namespace app::registerui {

// The form's empty template.
reportdoc::Document formTemplate(const reports::forms::FormId& form);

// A filled form as the preview shows it: its template with the form's cells, titled by the form,
// its files named by form and period, and the filled form kept with it.
PreviewItem filledPreviewItem(const reports::forms::FilledForm& filled);

} // namespace app::registerui
