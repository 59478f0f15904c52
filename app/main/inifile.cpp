/*
 * Looks up one value in an INI file, reading it afresh line by line on each call. Section and key
 * names match regardless of case, and the default is returned when the file cannot be opened or
 * the key is not found.
 */
#include "app/main/inifile.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace app {

namespace {

// Longest result in bytes; a longer default is cut as well.
constexpr std::size_t MaxValue = 2047;

std::string_view trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The size check keeps std::equal within b; the casts are needed because std::tolower is undefined
// for negative char values.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string readProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue) {
    // Binary mode can leave a '\r' at the end of a line, which trim removes.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::string(defaultValue.substr(0, MaxValue));
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        const std::string_view text = trim(line);
        if (!text.empty() && text.front() == '[') {
            const auto close = text.find(']');
            // Text after the bracket is ignored; without a closing bracket the rest of the line is
            // the name.
            const std::string_view name = close == std::string_view::npos ? text.substr(1) : text.substr(1, close - 1);
            if (inSection)
                break; // the first section of that name is the one that counts
            inSection = sameName(trim(name), section);
            continue;
        }
        if (!inSection)
            continue;
        // Splits at the first '=', so "a=b=c" gives key a and value "b=c".
        const auto equals = text.find('=');
        if (equals == std::string_view::npos || !sameName(trim(text.substr(0, equals)), key))
            continue;
        std::string_view value = trim(text.substr(equals + 1));
        // One matching pair of quotes is removed after trimming, so blanks inside them survive; a
        // lone quote stays.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // The first matching key wins, and an empty value is returned as empty, not as the
        // default.
        return std::string(value.substr(0, MaxValue));
    }
    return std::string(defaultValue.substr(0, MaxValue));
}

} // namespace app
