#pragma once

#include "reportdoc/document.h"

#include <QString>

#include <vector>

class QWidget;

namespace app {

// Where a report command hands its prepared document: the modal preview window in the
// program, a recorder in tests. Returns when the user has closed the preview.
class ReportPreview {
public:
    virtual ~ReportPreview() = default;
    virtual void show(QWidget* parent, const QString& title, std::vector<reportdoc::Page> pages) = 0;
};

} // namespace app
