#pragma once

#include <string_view>

namespace demographics {

// The sex of a patient is carried in characters 10 to 12 (counted from 1) of the personal identity
// number: 0 to 499 male, 500 to 999 female. Only the characters that exist are taken, so a number of
// 10 or 11 characters gives a text of one or two characters and a shorter one an empty text.
//
// The text converts as a decimal whole number, optionally preceded by blanks and one sign; anything
// else (an empty text, a letter, a blank after a digit) throws ConversionError naming the text.
// No allocation unless it throws.
int sexNumber(std::string_view maticen);

// True when the sex number is greater than 499. Throws ConversionError.
bool zena(std::string_view maticen);

// True when the sex number is less than 500. Throws ConversionError.
bool maz(std::string_view maticen);

} // namespace demographics
