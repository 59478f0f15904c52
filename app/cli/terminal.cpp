#include "app/cli/terminal.h"

#include "reportdoc/macctext.h"

#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <langinfo.h>
#include <unistd.h>
#endif

namespace app::cli {

bool isTerminal(std::FILE* stream) {
#ifdef Q_OS_WIN
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

bool writesUtf8() {
#ifdef Q_OS_WIN
    return GetConsoleOutputCP() == CP_UTF8;
#else
    // The character set of the locale the program runs in (the application object takes it
    // from the environment).
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
#endif
}

QString terminalText(std::string_view stored, reportdoc::TextEncoding encoding) {
    if (encoding == reportdoc::TextEncoding::Utf8) {
        if (!writesUtf8())
            return QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size()));
        return reportdoc::displayText(stored, reportdoc::Font{"MAC C Swiss", -13, false}, encoding);
    }
    if (!writesUtf8())
        return QString::fromLatin1(stored.data(), static_cast<qsizetype>(stored.size()));
    QString text;
    text.reserve(static_cast<qsizetype>(stored.size()));
    for (const char c : stored)
        text += QChar(reportdoc::macCToUnicode(static_cast<unsigned char>(c)));
    return text;
}

void printLine(std::FILE* stream, const QString& text) {
    const QByteArray bytes = (writesUtf8() ? text.toUtf8() : text.toLocal8Bit()) + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace app::cli
