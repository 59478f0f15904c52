#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace data {

class CharsetConverter;

// The server's name ("WIN1251", "UTF8", "LATIN2", "ISO_8859_5", "KOI8R") of an encoding as a
// configuration file may name it: in any letter case, also "windows-1251", "cp1251", "utf-8",
// "iso-8859-5", "koi8-r". Empty for a name the program cannot read text in.
std::string encodingNamed(std::string_view name);

// Turns database text into UTF-8, and text the program sends back into the session's encoding.
// The session reads in the database's own encoding, so the server never fails a statement over a
// byte it cannot convert; here such a byte becomes the replacement mark U+FFFD and is counted. A
// SQL_ASCII database declares no encoding: its text is taken as UTF-8 unless the installation
// names another.
class TextDecoder {
public:
    // serverEncoding as the server names it ("UTF8", "WIN1251", "SQL_ASCII"); sqlAsciiText: the
    // encoding of the text of a SQL_ASCII database as encodingNamed() returns it (empty: UTF-8),
    // ignored for every other database.
    explicit TextDecoder(const std::string& serverEncoding, const std::string& sqlAsciiText = {});
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // The client encoding the session must use for decode() and encode() to be right.
    const std::string& clientEncoding() const { return m_clientEncoding; }
    // The encoding the database's text is read in ("WIN1251"; "UTF8" also for SQL_ASCII taken as UTF-8).
    const std::string& textEncoding() const { return m_textEncoding; }

    // Appends the UTF-8 form of text to out; returns how many replacement marks it holds.
    // Text of plain ASCII is appended unchanged.
    std::int64_t decode(std::string_view text, std::string& out) const;

    // A UTF-8 text in the session's encoding, as a value the server compares with stored text;
    // none when a character has no place in that encoding (no stored text can hold it).
    std::optional<std::string> encode(std::string_view utf8) const;

    // At most this many bytes of UTF-8 for each byte of input.
    static constexpr std::size_t MaxGrowth = 3;

private:
    std::string m_clientEncoding;
    std::string m_textEncoding;
    // From the database's encoding to UTF-8 and back; null for UTF-8 itself.
    std::unique_ptr<CharsetConverter> m_decoder;
    std::unique_ptr<CharsetConverter> m_encoder;
};

} // namespace data
