#pragma once

#include "app/preview/reportpreview.h"

#include <functional>

namespace app {

class PreviewWindow;

// The preview window, modal over the main window.
class ModalPreview : public ReportPreview {
public:
    // furnish: called with each preview before it is shown, to add what other rooms of the
    // program offer on a form (recording it as handed in, comparing it); may be empty.
    explicit ModalPreview(std::function<void(PreviewWindow&)> furnish = {}) : m_furnish(std::move(furnish)) {}
    void show(QWidget* parent, std::vector<PreviewItem> items) override;

private:
    std::function<void(PreviewWindow&)> m_furnish;
};

} // namespace app
