#pragma once

#include "app/preview/previewitem.h"

#include <vector>

class QWidget;

namespace app {

// Where a report command hands its filled documents (one, or the six forms of a period): the
// modal preview window in the program, a recorder in tests. Returns when the user has closed
// the preview.
class ReportPreview {
public:
    virtual ~ReportPreview() = default;
    virtual void show(QWidget* parent, std::vector<PreviewItem> items) = 0;
};

} // namespace app
