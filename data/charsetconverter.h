#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace data {

// Converts text between two character sets, as POSIX iconv does: the C library's iconv on POSIX
// systems, Windows' own code page tables on Windows (whose C library has no iconv).
class CharsetConverter {
public:
    // Names as iconv takes them ("UTF-8", "CP1251", "ISO-8859-5", "KOI8-R", "SHIFT_JIS"). Null
    // when the system cannot convert between the two.
    static std::unique_ptr<CharsetConverter> open(const std::string& to, const std::string& from);
    virtual ~CharsetConverter() = default;

    // Converts from *in as far as the input and the output room go, advancing both, as iconv():
    // returns (std::size_t)-1 with errno E2BIG when the output is full, EILSEQ at a sequence
    // that is not valid or has no place in the target (*in left on it), EINVAL at one cut short
    // by the end of the input.
    virtual std::size_t convert(char** in, std::size_t* inLeft, char** out, std::size_t* outLeft) = 0;
    // Back to the initial state, as iconv(cd, nullptr, nullptr, nullptr, nullptr).
    virtual void reset() = 0;
    // Writes what ends a stateful encoding; none of the encodings read here have one.
    virtual std::size_t finish(char** out, std::size_t* outLeft) = 0;
};

} // namespace data
