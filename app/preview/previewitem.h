#pragma once

#include "app/explain/accountpanel.h"
#include "reportdoc/document.h"
#include "reports/forms/filledform.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace app {

// One document of a preview: a filled form and what the preview needs to show and name it.
struct PreviewItem {
    reportdoc::Document document;
    // The form's title, in the window's title and in the list of documents.
    QString title;
    // The proposed name of its files without extension ("morbidity-general_2026-07-01_2026-09-30").
    QString baseFileName;
    // Optional: makes the panel shown beside the pages while this document is shown (the
    // account of the run). The preview owns the widget.
    std::function<QWidget*(QWidget* parent)> makeSidePanel;
    // Optional: the user asked for what stands behind a named cell of this document (a
    // double-click on the cell, or its context menu).
    std::function<void(const QString& cellName)> onCellActivated;
    // Optional: the form as its run filled it (form, period, choices, cells): with it the preview
    // exports the form for the regional institute (ADX, DHIS2), records it in the register of forms
    // handed in and compares it with earlier periods.
    std::optional<reports::forms::FilledForm> filled;
    // Optional: the account of the run as the side panel shows it, once it is there (none while
    // it is read or when it could not be read). A saved report keeps it.
    std::function<std::optional<explain::AccountView>()> account = {};
    // Optional: the tool tip of a named cell (what an age column counts); empty for none.
    std::function<QString(const QString& cellName)> cellTip = {};
};

} // namespace app
