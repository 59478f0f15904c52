/*
 * Runs one preview on the stack: furnish, if set, extends it before exec() blocks until it closes.
 */
#include "app/preview/modalpreview.h"

#include "app/preview/previewwindow.h"

namespace app {

void ModalPreview::show(QWidget* parent, std::vector<PreviewItem> items) {
    PreviewWindow preview(std::move(items), nullptr, parent);
    if (m_furnish)
        m_furnish(preview);
    preview.exec();
}

} // namespace app
