/*
 * Looks up one value in INI text. readProfileString loads the whole file; profileStringIn decodes
 * it by its byte-order mark, then walks it line by line until it is inside the wanted section and
 * meets the key. A found value is cut to MaxValue bytes, and so is the default, which is returned
 * when the file, section or key is absent. Nothing is cached: each call reads the file anew.
 */
#include "app/shared/inifile.h"

#include "app/shared/utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace app {

namespace {

constexpr std::size_t MaxValue = 2047;

std::string_view trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// UTF-16 text (after its mark) as UTF-8. A lone surrogate becomes U+FFFD; an odd last byte
// is dropped.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    constexpr char32_t Replacement = 0xFFFD;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t c = unit(i);
        // A pair takes four bytes, so i + 3 must still be inside the text; a high surrogate
        // without its partner falls through to the replacement below.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600.
                appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        appendUtf8(out, c >= 0xD800 && c < 0xE000 ? Replacement : c);
    }
    return out;
}

struct Text {
    std::string bytes;
    bool utf8 = false; // the file carried a byte-order mark
};

// The file's text to search: without its byte-order mark, and in UTF-8 when it was UTF-16.
Text decoded(std::string_view content) {
    if (content.starts_with("\xEF\xBB\xBF"))
        return {std::string(content.substr(3)), true};
    if (content.starts_with("\xFF\xFE"))
        return {utf16ToUtf8(content.substr(2), false), true};
    if (content.starts_with("\xFE\xFF"))
        return {utf16ToUtf8(content.substr(2), true), true};
    // Without a mark the encoding is not known here, so the bytes pass unchanged and utf8 stays
    // false.
    return {std::string(content), false};
}

// At most MaxValue bytes; text decoded from a marked file is not cut inside a character.
std::string limited(std::string_view value, bool utf8) {
    if (value.size() <= MaxValue)
        return std::string(value);
    std::size_t size = MaxValue;
    // value[size] is the first byte cut off. If it continues a character, the cut moves back to
    // that character's lead byte: for a two-byte character at 2046 and 2047, size becomes 2046 and
    // the whole character is dropped.
    while (utf8 && size > 0 && (static_cast<unsigned char>(value[size]) & 0xC0) == 0x80)
        --size;
    return std::string(value.substr(0, size));
}

} // namespace

std::string profileStringIn(std::string_view content, std::string_view section, std::string_view key,
                            std::string_view defaultValue) {
    const Text decodedText = decoded(content);
    const std::string& text = decodedText.bytes;
    bool inSection = false;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line = trim(std::string_view(text).substr(start, end - start));
        // After a last line without a newline this is text.size() + 1, which still ends the loop.
        start = end + 1;
        if (!line.empty() && line.front() == '[') {
            const auto close = line.find(']');
            const std::string_view name = close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1);
            if (inSection)
                break; // the first section of that name is the one that counts
            inSection = sameName(trim(name), section);
            continue;
        }
        if (!inSection)
            continue;
        // The first "=" divides the line, so a value may contain another. A line ";key=1" has the
        // name ";key" and so does not match "key".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos || !sameName(trim(line.substr(0, equals)), key))
            continue;
        std::string_view value = trim(line.substr(equals + 1));
        // One matching pair of quotes is removed after trimming, so blanks inside the quotes
        // survive; a lone quote character stays, because both ends must be separate characters.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return limited(value, decodedText.utf8);
    }
    return limited(defaultValue, false);
}

std::string readProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return profileStringIn({}, section, key, defaultValue);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return profileStringIn(content, section, key, defaultValue);
}

} // namespace app
