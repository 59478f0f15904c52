/*
 * Builds fonts and display text for a named form face, leaving the face's own rules to reportdoc.
 */
#include "app/formtext.h"

#include "reportdoc/macctext.h"
#include "reportdoc/pagepainter.h"

#include <cstdlib>
#include <string>

namespace app {

QFont formFont(std::string_view face, int height, bool bold) {
    QFont font(reportdoc::PagePainter::family(face));
    // The sign is dropped, so -13 gives 13 pixels; 0 becomes 1, since Qt refuses sizes below 1.
    font.setPixelSize(std::max(1, std::abs(height)));
    font.setBold(bold);
    return font;
}

QString formText(std::string_view stored, std::string_view face) {
    return reportdoc::displayText(stored, reportdoc::Font{std::string(face), -13, false});
}

QString databaseText(std::string_view text, std::string_view face) {
    return reportdoc::displayText(text, reportdoc::Font{std::string(face), -13, false}, reportdoc::TextEncoding::Utf8);
}

} // namespace app
