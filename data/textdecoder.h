#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace data {

// Turns database text into UTF-8. The session reads in the database's own encoding, so the
// server never fails a statement over a byte it cannot convert; here such a byte becomes the
// replacement mark U+FFFD and is counted. A SQL_ASCII database declares no encoding: its text
// is taken as UTF-8.
class TextDecoder {
public:
    // serverEncoding as the server names it ("UTF8", "WIN1251", "SQL_ASCII").
    explicit TextDecoder(const std::string& serverEncoding);
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // The client encoding the session must use for decode() to be right.
    const std::string& clientEncoding() const { return m_clientEncoding; }

    // Appends the UTF-8 form of text to out; returns how many replacement marks it holds.
    // Text of plain ASCII is appended unchanged.
    std::int64_t decode(std::string_view text, std::string& out) const;

    // At most this many bytes of UTF-8 for each byte of input.
    static constexpr std::size_t MaxGrowth = 3;

private:
    std::string m_clientEncoding;
    void* m_iconv = nullptr; // iconv_t from the database's encoding to UTF-8; null for UTF-8 itself
};

} // namespace data
