#pragma once

#include "reportdoc/document.h"

#include <QString>

#include <cstdio>
#include <string_view>

namespace app::cli {

// A stored 8-bit MAC C text (a doctor's name, a form's message) as a terminal should show it:
// the Cyrillic letters the face draws when the output is UTF-8, the stored letters otherwise.
// A UTF-8 text from the database keeps its own letters beyond ASCII.
QString terminalText(std::string_view stored, reportdoc::TextEncoding encoding = reportdoc::TextEncoding::Stored);

// Writes the text and a line end in the encoding of the output.
void printLine(std::FILE* stream, const QString& text);

} // namespace app::cli
