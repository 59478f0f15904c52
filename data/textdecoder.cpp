#include "data/textdecoder.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace data {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// The system converter's name for a server encoding; empty where none is known.
std::string iconvName(const std::string& pg) {
    if (pg.rfind("WIN", 0) == 0)
        return "CP" + pg.substr(3);
    if (pg.rfind("ISO_8859_", 0) == 0)
        return "ISO-8859-" + pg.substr(9);
    if (pg.rfind("LATIN", 0) == 0) {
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
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2, min = 0x80, code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3, min = 0x800, code = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4, min = 0x10000, code = c & 0x07u;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

TextDecoder::TextDecoder(const std::string& serverEncoding) : m_clientEncoding("UTF8") {
    if (serverEncoding == "SQL_ASCII") {
        // The server would check its bytes as UTF-8 and fail the statement; raw, they are
        // checked here instead.
        m_clientEncoding = serverEncoding;
        return;
    }
    if (serverEncoding == "UTF8")
        return;
    const std::string name = iconvName(serverEncoding);
    if (name.empty())
        return; // the server converts to UTF-8 itself
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return;
    m_iconv = cd;
    m_clientEncoding = serverEncoding;
}

TextDecoder::~TextDecoder() {
    if (m_iconv)
        iconv_close(static_cast<iconv_t>(m_iconv));
}

std::int64_t TextDecoder::decode(std::string_view text, std::string& out) const {
    std::int64_t replaced = 0;
    if (!m_iconv) {
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t n = utf8Sequence(text, i);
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
    auto cd = static_cast<iconv_t>(m_iconv);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char buffer[256];
    while (inLeft > 0) {
        char* o = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(cd, &in, &inLeft, &o, &outLeft);
        out.append(buffer, static_cast<std::size_t>(o - buffer));
        if (result == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // A byte the encoding leaves unassigned, or a sequence cut short: one mark, one byte.
            out += Replacement;
            ++replaced;
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return replaced;
}

} // namespace data
