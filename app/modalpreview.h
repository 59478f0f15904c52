#pragma once

#include "app/reportpreview.h"

namespace app {

// The preview window, modal over the main window.
class ModalPreview : public ReportPreview {
public:
    void show(QWidget* parent, const QString& title, std::vector<reportdoc::Page> pages) override;
};

} // namespace app
