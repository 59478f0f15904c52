/*
 * Shows report pages in a preview window that lives only as long as exec() runs.
 */
#include "app/modalpreview.h"

#include "app/previewwindow.h"

namespace app {

void ModalPreview::show(QWidget* parent, const QString& title, std::vector<reportdoc::Page> pages) {
    PreviewWindow preview(title, std::move(pages), nullptr, parent);
    preview.exec();
}

} // namespace app
