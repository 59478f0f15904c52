#pragma once

#include "app/preview/reportpreview.h"

namespace app {

// The preview window, modal over the main window.
class ModalPreview : public ReportPreview {
public:
    void show(QWidget* parent, std::vector<PreviewItem> items) override;
};

} // namespace app
