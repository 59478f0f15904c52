#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace demographics {

// A text that should have held a whole number did not. Ends the running report; the message names
// the text, e.g. "'1a3' is not a valid integer value".
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text)
        // A string on the left: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + temporary string.
        : std::runtime_error(std::string("'").append(text) + "' is not a valid integer value"), m_text(text) {}

    // The text that did not convert.
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace demographics
