#pragma once

#include <QFont>
#include <QString>

#include <string_view>

namespace app {

inline constexpr std::string_view MacCSwiss = "MAC C Swiss";
inline constexpr std::string_view MsSansSerif = "MS Sans Serif";

// A font of the windows by the face the forms name and a negative pixel height (-13 is 10
// points at 96 dots per inch), drawn with the installed family that stands in for the face.
QFont formFont(std::string_view face, int height, bool bold = false);

// A stored 8-bit text as the face draws it: Cyrillic for the MAC C faces, Latin-1 otherwise.
QString formText(std::string_view stored, std::string_view face);

// A UTF-8 text from the database as the face draws it: real Cyrillic as itself, Latin letters as
// the face draws them.
QString databaseText(std::string_view text, std::string_view face);

} // namespace app
