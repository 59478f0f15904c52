#pragma once

#include <QString>

#include <cstdio>
#include <string_view>

namespace app::cli {

// Whether the stream is a terminal (a person reads it) rather than a file or a pipe.
bool isTerminal(std::FILE* stream);

// Whether text written to the standard streams is read as UTF-8: the locale's character set on
// POSIX systems, the console's output code page on Windows.
bool writesUtf8();

// A stored 8-bit MAC C text (a doctor's name, a form's message) as a terminal should show it:
// the Cyrillic letters the face draws when the output is UTF-8, the stored letters otherwise.
QString terminalText(std::string_view stored);

// Writes the text and a line end in the encoding of the output.
void printLine(std::FILE* stream, const QString& text);

} // namespace app::cli
