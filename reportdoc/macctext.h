#pragma once

#include "reportdoc/document.h"

#include <QString>

#include <string_view>

namespace reportdoc {

// The MAC C faces ("MAC C Swiss", "maC C Swiss", "MAC C Times", in any letter case) draw
// Macedonian Cyrillic letters at Latin code points.
bool isMacCFace(std::string_view face);

// The letter that a MAC C face draws for a stored byte: Latin letters and @ [ \ ] ^ ` { | } ~
// become Cyrillic, every other byte stands for its Latin-1 character.
char16_t macCToUnicode(unsigned char stored);

// A stored 8-bit text as it reads on the form: through the MAC C letters for a MAC C face,
// byte for byte as Latin-1 for any other face.
// Text of TextEncoding::Utf8 reads as UTF-8; its ASCII characters take the same road.
QString displayText(std::string_view stored, const Font& font, TextEncoding encoding = TextEncoding::Stored);

// The face a cell is drawn in: its own, else its page's default.
inline const Font& effectiveFont(const Cell& cell, const Page& page) {
    return cell.font ? *cell.font : page.defaultFont;
}

inline QString displayText(const Cell& cell, const Page& page) {
    return displayText(cell.text, effectiveFont(cell, page), cell.encoding);
}

} // namespace reportdoc
