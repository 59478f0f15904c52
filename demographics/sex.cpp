/*
 * Reads the sex out of a personal number: sexNumber cuts out the three characters, toInteger
 * converts them strictly, and zena and maz compare the result with the same boundary.
 */
#include "demographics/sex.h"

#include "demographics/conversionerror.h"

#include <cstdint>

namespace demographics {

namespace {

constexpr std::size_t SexFirst = 9; // character 10, counted from 0
constexpr std::size_t SexLength = 3;

// Decimal whole number within the 32-bit range, after optional blanks and one sign.
int toInteger(std::string_view text) {
    std::size_t p = 0;
    while (p < text.size() && text[p] == ' ')
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    // Catches an empty text, blanks alone and a sign with no digit after it.
    if (p == text.size())
        throw ConversionError(text);
    constexpr std::int64_t Limit = std::int64_t{1} << 31;
    std::int64_t value = 0;
    for (; p < text.size(); ++p) {
        const char c = text[p];
        if (c < '0' || c > '9')
            throw ConversionError(text);
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow. Limit itself passes here
        // because its negative is still a valid int.
        if (value > Limit)
            throw ConversionError(text);
    }
    if (!negative && value == Limit)
        throw ConversionError(text);
    return static_cast<int>(negative ? -value : value);
}

} // namespace

int sexNumber(std::string_view maticen) {
    // The size test keeps substr from throwing std::out_of_range on a short number.
    const std::string_view digits =
        maticen.size() > SexFirst ? maticen.substr(SexFirst, SexLength) : std::string_view{};
    return toInteger(digits);
}

bool zena(std::string_view maticen) {
    return sexNumber(maticen) > 499;
}

bool maz(std::string_view maticen) {
    return sexNumber(maticen) < 500;
}

} // namespace demographics
