/*
 * Converts text between a database's encoding and UTF-8. The constructor settles which encoding
 * the session uses and opens a converter for each direction, or none when the text is read as
 * UTF-8. Without converters, decode() checks the bytes itself and encode() copies its input. Both
 * methods are const yet reset and advance the shared converters, so two calls on one object must
 * not overlap.
 */
#include "data/textdecoder.h"

#include "data/charsetconverter.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace data {

namespace {

// Three bytes long, which is what MaxGrowth allows for one bad input byte; VisitStream::next()
// reserves its buffer by that limit and keeps views into it.
constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// The system converter's name for a server encoding; empty where none is known.
std::string iconvName(const std::string& pg) {
    if (pg.rfind("WIN", 0) == 0)
        return "CP" + pg.substr(3);
    if (pg.rfind("ISO_8859_", 0) == 0)
        return "ISO-8859-" + pg.substr(9);
    if (pg.rfind("LATIN", 0) == 0) {
        // The LATIN number is not the ISO part number: LATIN5 takes index 4 and gives ISO-8859-9.
        // Text without a number reads as 0 and gives no name.
        static constexpr const char* Parts[] = {"1", "2", "3", "4", "9", "10", "13", "14", "15", "16"};
        const int n = std::atoi(pg.c_str() + 5);
        return n >= 1 && n <= 10 ? std::string("ISO-8859-") + Parts[n - 1] : std::string();
    }
    if (pg == "KOI8R")
        return "KOI8-R";
    if (pg == "KOI8U")
        return "KOI8-U";
    if (pg == "EUC_JP" || pg == "EUC_CN" || pg == "EUC_KR" || pg == "EUC_TW")
        return "EUC-" + pg.substr(4);
    if (pg == "BIG5" || pg == "GBK" || pg == "GB18030" || pg == "SJIS" || pg == "UHC")
        return pg == "SJIS" ? "SHIFT_JIS" : pg == "UHC" ? "CP949" : pg;
    return {};
}

// Length of the valid UTF-8 sequence at text[i], or 0.
std::size_t utf8Sequence(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t length;
    unsigned min;
    unsigned code;
    if (c < 0x80)
        return 1;
    // C0 and C1 are left out because they could only begin an overlong form; 80 to BF can only
    // continue a sequence.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2, min = 0x80, code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3, min = 0x800, code = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4, min = 0x10000, code = c & 0x07u;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a sequence cut short.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Rejects what the bit patterns alone let through: overlong forms (E0 80 80 gives 0, below
    // 0x800), surrogates (ED A0 80 gives 0xD800) and values past the last code point (F4 90 80 80
    // gives 0x110000).
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

namespace {

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// Folds the name to capitals without separators, maps it to the server's spelling and then tries
// it out: "windows-1251" becomes WINDOWS1251, then WIN1251, and is opened as CP1251.
std::string encodingNamed(std::string_view name) {
    std::string folded;
    for (const char c : name) {
        if (c == '-' || c == '_' || c == ' ' || c == '.')
            continue;
        folded += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string server;
    if (folded == "UTF8" || folded == "UNICODE")
        return "UTF8";
    if (folded.rfind("WINDOWS", 0) == 0 && allDigits(std::string_view(folded).substr(7)))
        server = "WIN" + folded.substr(7);
    else if ((folded.rfind("CP", 0) == 0 && allDigits(std::string_view(folded).substr(2))))
        server = "WIN" + folded.substr(2);
    else if (folded.rfind("ISO8859", 0) == 0 && allDigits(std::string_view(folded).substr(7)))
        server = "ISO_8859_" + folded.substr(7);
    else if ((folded.rfind("WIN", 0) == 0 && allDigits(std::string_view(folded).substr(3))) ||
             (folded.rfind("LATIN", 0) == 0 && allDigits(std::string_view(folded).substr(5))) || folded == "KOI8R" ||
             folded == "KOI8U")
        server = folded;
    // A name that matched no branch is still empty here and yields an empty system name, as does a
    // number out of range such as LATIN11.
    const std::string system = iconvName(server);
    if (system.empty())
        return {};
    // Knowing the name is not enough: the system's converter must also accept it, or the caller
    // gets the empty result.
    if (!CharsetConverter::open("UTF-8", system))
        return {};
    return server;
}

// Both encodings start as UTF8 and m_textEncoding changes only after both converters have opened,
// so an early return leaves a state that matches having no converters.
TextDecoder::TextDecoder(const std::string& serverEncoding, const std::string& sqlAsciiText)
    : m_clientEncoding("UTF8"), m_textEncoding("UTF8") {
    std::string textEncoding = serverEncoding;
    if (serverEncoding == "SQL_ASCII") {
        // The server would check its bytes as UTF-8 and fail the statement; raw, they are read
        // here instead, in the encoding the installation names for them.
        m_clientEncoding = serverEncoding;
        textEncoding = sqlAsciiText.empty() ? std::string("UTF8") : sqlAsciiText;
    }
    if (textEncoding == "UTF8")
        return;
    const std::string name = iconvName(textEncoding);
    if (name.empty())
        return; // the server converts to UTF-8 itself (never for SQL_ASCII: encodingNamed() knows the name)
    m_decoder = CharsetConverter::open("UTF-8", name);
    m_encoder = CharsetConverter::open(name, "UTF-8");
    // Both directions or neither: with only one, text read from the database and text sent to it
    // would be treated as being in different encodings.
    if (!m_decoder || !m_encoder) {
        m_decoder.reset();
        m_encoder.reset();
        return;
    }
    m_textEncoding = textEncoding;
    // For SQL_ASCII the client encoding set above must stay, so that the server keeps passing the
    // bytes through unconverted.
    if (serverEncoding != "SQL_ASCII")
        m_clientEncoding = serverEncoding;
}

TextDecoder::~TextDecoder() = default;

std::optional<std::string> TextDecoder::encode(std::string_view utf8) const {
    if (!m_encoder)
        return std::string(utf8);
    m_encoder->reset();
    std::string out;
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char buffer[256];
    // Each pass fills the buffer at most once; the converter moves in and lowers inLeft, so the
    // next pass resumes where this one stopped.
    while (true) {
        char* o = buffer;
        std::size_t outLeft = sizeof buffer;
        // With no input left, the call writes the shift sequence that ends a stateful encoding.
        const std::size_t result =
            inLeft > 0 ? m_encoder->convert(&in, &inLeft, &o, &outLeft) : m_encoder->finish(&o, &outLeft);
        out.append(buffer, static_cast<std::size_t>(o - buffer));
        if (result != static_cast<std::size_t>(-1)) {
            // Ends only on a pass that wrote nothing with no input left, so the closing shift
            // sequence is collected first. Empty input goes straight to finish().
            if (inLeft == 0 && o == buffer)
                return out;
            continue;
        }
        // A full buffer just needs another pass. On any other error the part already converted is
        // dropped, since a shortened value would match the wrong stored text.
        if (errno != E2BIG)
            return std::nullopt;
    }
}

std::int64_t TextDecoder::decode(std::string_view text, std::string& out) const {
    std::int64_t replaced = 0;
    if (!m_decoder) {
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t n = utf8Sequence(text, i);
            // Skips a single byte, so reading resumes at the next possible start: E2 82 41 gives
            // two marks and then "A".
            if (n == 0) {
                out += Replacement;
                ++replaced;
                ++i;
            } else {
                out.append(text, i, n);
                i += n;
            }
        }
        return replaced;
    }
    m_decoder->reset();
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char buffer[256];
    while (inLeft > 0) {
        char* o = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = m_decoder->convert(&in, &inLeft, &o, &outLeft);
        // Appended before the result is checked, because a failing call may already have converted
        // the good bytes ahead of the bad one.
        out.append(buffer, static_cast<std::size_t>(o - buffer));
        if (result == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // A byte the encoding leaves unassigned, or a sequence cut short: one mark, one byte.
            out += Replacement;
            ++replaced;
            ++in;
            --inLeft;
            // Starts the converter afresh after the skipped byte, so no state from the broken
            // sequence affects the text that follows.
            m_decoder->reset();
        }
    }
    return replaced;
}

} // namespace data
