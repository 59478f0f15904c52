// Fuzz target: a prepared report file as the preview opens it. What loads must make a document,
// paint, export to RTF and CSV, and save and load again to the same pages.
#include "reportdoc/csvwriter.h"
#include "reportdoc/document.h"
#include "reportdoc/pagepainter.h"
#include "reportdoc/preparedfile.h"
#include "reportdoc/rtfwriter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

reportdoc::LoadResult load(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return reportdoc::loadPrepared(buffer);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const reportdoc::LoadResult loaded =
        load(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!loaded.document)
        return 0;
    const reportdoc::Document document(loaded.document->name, loaded.document->pages);

    QImage image(148, 105, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    static reportdoc::PagePainter pagePainter; // keeps the faces it made, as the preview's does
    for (const reportdoc::Page& page : document.pages())
        pagePainter.paint(painter, page, QRectF(image.rect()));
    painter.end();

    QBuffer rtf;
    rtf.open(QIODevice::WriteOnly);
    (void)reportdoc::writeRtf(document.pages(), rtf, reportdoc::ExportInfo{});
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    (void)reportdoc::writeCsv(document.pages(), csv);

    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    if (!reportdoc::savePrepared(*loaded.document, saved).ok)
        std::abort();
    const reportdoc::LoadResult again = load(saved.data());
    if (!again.document || !(*again.document == *loaded.document))
        std::abort();
    return 0;
}
