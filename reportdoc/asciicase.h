#pragma once

#include <string>
#include <string_view>

// Cell and face names compare without regard to the case of their ASCII letters. Shared by
// this folder; not part of the library's interface.
namespace reportdoc::detail {

constexpr char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = lowerAscii(c);
    return out;
}

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

// Faces drawn with a serif family; all others are drawn sans-serif.
constexpr bool isSerifFace(std::string_view face) {
    return equalsIgnoringCase(face, "MAC C Times") || equalsIgnoringCase(face, "Times New Roman");
}

} // namespace reportdoc::detail
