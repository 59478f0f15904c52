/*
 * Decodes stored text for display and writes lines in the output's encoding. When the output is
 * not UTF-8, terminalText decodes the bytes without mapping their letters; otherwise MAC C letters
 * become Unicode ones.
 */
#include "app/cli/terminal.h"

#include "app/shared/platform.h"
#include "reportdoc/macctext.h"

namespace app::cli {

QString terminalText(std::string_view stored, reportdoc::TextEncoding encoding) {
    if (encoding == reportdoc::TextEncoding::Utf8) {
        if (!platform::writesUtf8())
            return QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size()));
        return reportdoc::displayText(stored, reportdoc::Font{"MAC C Swiss", -13, false}, encoding);
    }
    if (!platform::writesUtf8())
        return QString::fromLatin1(stored.data(), static_cast<qsizetype>(stored.size()));
    QString text;
    text.reserve(static_cast<qsizetype>(stored.size()));
    for (const char c : stored)
        text += QChar(reportdoc::macCToUnicode(static_cast<unsigned char>(c)));
    return text;
}

void printLine(std::FILE* stream, const QString& text) {
    // The line end is joined on first, so text and line end go out in one write.
    const QByteArray bytes = (platform::writesUtf8() ? text.toUtf8() : text.toLocal8Bit()) + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    // Flushed at once, so a progress line shows before the long work it announces.
    std::fflush(stream);
}

} // namespace app::cli
