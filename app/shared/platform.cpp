/*
 * Answers each question about the system with one of two branches chosen at compile time, Win32
 * calls on Windows and POSIX or Qt calls elsewhere. The functions keep no state of their own, but
 * two change the process: keepSettingsInDataFolder sets Qt's default settings format and
 * prepareStandardStreams the console's code page and stream modes. Account name and arguments come
 * from the system first, with the environment or argv as the fallback.
 */
#include "app/shared/platform.h"

#include <QSettings>
#include <QStandardPaths>

#ifdef Q_OS_WIN
// windows.h first: shellapi.h builds on what it declares.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#else
#include <cstring>
#include <langinfo.h>
#include <pwd.h>
#include <unistd.h>
#endif

namespace app::platform {

std::filesystem::path defaultConfigPath() {
#ifdef Q_OS_WIN
    return std::filesystem::path(L"C:\\rovelplus\\rovelplus.ini");
#else
    return std::filesystem::path("/etc/rovelplus/rovelplus.ini");
#endif
}

std::filesystem::path userDataFolder() {
#ifdef Q_OS_WIN
    const QString base = qEnvironmentVariable("APPDATA");
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
    // The path is built from UTF-16, so a folder name with Cyrillic letters does not pass through
    // an 8-bit code page.
    return std::filesystem::path(base.toStdU16String()) / "izvestai";
}

// The default format reaches only QSettings objects built without organisation and application
// arguments; one built with those names still uses the native format.
void keepSettingsInDataFolder() {
#ifdef Q_OS_WIN
    // %APPDATA%\<organisation>\<application>.ini: the organisation is "izvestai".
    QSettings::setDefaultFormat(QSettings::IniFormat);
#endif
}

QString systemUserName() {
#ifdef Q_OS_WIN
    wchar_t name[257];
    DWORD size = sizeof name / sizeof name[0];
    // On success `size` counts the terminating null too: for "ana" it is 4, and 3 characters are
    // taken.
    if (GetUserNameW(name, &size) && size > 0)
        return QString::fromWCharArray(name, static_cast<qsizetype>(size - 1));
    return qEnvironmentVariable("USERNAME");
#else
    // The effective user id decides; an id without an entry in the user database gives null, and
    // then the environment is asked.
    if (const passwd* entry = getpwuid(geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
#endif
}

QStringList commandArguments([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
    QStringList arguments;
#ifdef Q_OS_WIN
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        // The array and its strings are one block owned by the caller; the QStrings already hold
        // copies.
        LocalFree(wide);
        return arguments;
    }
#endif
    // On Windows this runs only when the wide command line could not be split.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void prepareStandardStreams() {
#ifdef Q_OS_WIN
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

bool isTerminal(std::FILE* stream) {
#ifdef Q_OS_WIN
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

bool writesUtf8() {
#ifdef Q_OS_WIN
    return true;
#else
    // The character set of the locale the program runs in (the application object takes it
    // from the environment).
    const char* codeset = nl_langinfo(CODESET);
    // The comparison is exact, so another spelling of the name counts as not UTF-8.
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
#endif
}

bool windowNeedsDisplayServer() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return true;
#else
    return false;
#endif
}

} // namespace app::platform
