#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <filesystem>

// What differs between Windows and the POSIX systems the program runs on: where its files are,
// whose account it runs under, how the console reads its arguments and writes its text. The
// rest of the program asks here (and, for printing, in papersources.h).
namespace app::platform {

// The configuration file shared with the capitation program's installation:
// C:\rovelplus\rovelplus.ini on Windows, /etc/rovelplus/rovelplus.ini elsewhere.
std::filesystem::path defaultConfigPath();

// The folder of the program's own data (the register of forms made, the remembered choices):
// %APPDATA%\izvestai on Windows, ~/.local/share/izvestai elsewhere.
std::filesystem::path userDataFolder();

// Where the remembered choices go: on Windows a settings file in userDataFolder() rather than
// the registry, so that the practice's data stays in one folder. Call before the first QSettings.
void keepSettingsInDataFolder();

// The name of the account the program runs under, whatever the environment says.
QString systemUserName();

// The command's arguments as typed, the program's own name left out. On Windows they are taken
// from the wide command line, so that a Cyrillic file name arrives whatever the code page.
QStringList commandArguments(int argc, char** argv);

// Standard output and error as the batch program writes them: on Windows the console shows
// UTF-8 (Cyrillic) and the streams pass bytes unchanged, with no line end rewritten, so that a
// file the output is sent to holds the same bytes as on any other system.
void prepareStandardStreams();

// Whether the stream is a terminal (a person reads it) rather than a file or a pipe.
bool isTerminal(std::FILE* stream);

// Whether text written to the standard streams is read as UTF-8: always on Windows (after
// prepareStandardStreams), the locale's character set elsewhere.
bool writesUtf8();

// Whether a window needs a display server that may be missing (X11 or Wayland on Linux and the
// like); Windows always has its desktop.
bool windowNeedsDisplayServer();

} // namespace app::platform
