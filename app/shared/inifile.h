#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace app {

// Reads one value of an INI-style file by the private-profile rules: section and key names
// match regardless of letter case; the value is the text after the first '=' of the key's
// line with leading and trailing blanks removed, and one pair of enclosing single or double
// quotes removed; at most 2047 characters. A missing file, section or key gives the default.
// A file that starts with a byte-order mark is read in its encoding (UTF-8, or UTF-16 in
// either byte order) and its values come back in UTF-8; any other file is read byte for byte.
// Never writes the file.
std::string readProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue = {});

// The same rules over the whole content of a file, as read from the disk.
std::string profileStringIn(std::string_view content, std::string_view section, std::string_view key,
                            std::string_view defaultValue = {});

} // namespace app
