/*
 * Converts text between character sets behind one interface, with the implementation chosen at
 * compile time. CharsetConverter::open resolves the two names and returns null when either side is
 * not available; otherwise it hands out a converter bound to that pair. On Windows each character
 * goes from source bytes to UTF-16 and on to target bytes, and failures are reported through errno
 * as iconv does. Elsewhere the calls pass straight to an iconv descriptor, which the converter
 * owns.
 */
#include "data/charsetconverter.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>
#else
#include <iconv.h>
#endif

namespace data {

namespace {

#ifdef _WIN32

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a plain char above 0x7F can be.
std::string upper(std::string_view name) {
    std::string folded;
    for (const char c : name)
        folded += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return folded;
}

// The Windows code page of an iconv name; none for a name Windows has no table for.
std::optional<UINT> codePage(const std::string& iconvName) {
    // Folding first makes the match independent of case, so "cp1251" and "CP1251" both give 1251.
    const std::string name = upper(iconvName);
    if (name == "UTF-8")
        return CP_UTF8;
    if (name.rfind("CP", 0) == 0 && name.size() > 2 &&
        std::all_of(name.begin() + 2, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return static_cast<UINT>(std::stoul(name.substr(2)));
    // Windows numbers these pages from 28591, so "ISO-8859-5" gives 28590 + 5 = 28595. A part in
    // range may still lack a table, which pageInstalled finds out later.
    if (name.rfind("ISO-8859-", 0) == 0) {
        const unsigned long part = std::stoul(name.substr(9));
        return part >= 1 && part <= 16 ? std::optional<UINT>(28590 + part) : std::nullopt;
    }
    static constexpr std::pair<std::string_view, UINT> Named[] = {
        {"KOI8-R", 20866}, {"KOI8-U", 21866}, {"SHIFT_JIS", 932}, {"GBK", 936},   {"GB18030", 54936},
        {"BIG5", 950},     {"EUC-JP", 20932}, {"EUC-KR", 51949},  {"EUC-CN", 936},
    };
    for (const auto& [n, page] : Named) {
        if (name == n)
            return page;
    }
    return std::nullopt;
}

bool pageInstalled(UINT page) {
    CPINFO info;
    return page == CP_UTF8 || GetCPInfo(page, &info) != 0;
}

// One character of the code page at text, as UTF-16; false where the bytes are no character.
bool toWide(UINT page, const char* text, int length, std::wstring& wide) {
    // A character outside the basic plane takes two UTF-16 units, so one character may fill more
    // than one element.
    wchar_t buffer[4];
    const int n = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, text, length, buffer, 4);
    if (n <= 0)
        return false;
    wide.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

std::optional<std::string> fromWide(UINT page, const std::wstring& wide) {
    char buffer[16];
    BOOL usedDefault = FALSE;
    // The code pages of UTF-8 and GB18030 hold every character and take no default mark.
    const bool complete = page == CP_UTF8 || page == 54936;
    // Without WC_NO_BEST_FIT_CHARS Windows would quietly put a similar-looking character in place
    // of one the target lacks. With it the default mark is used instead, and usedDefault turns
    // that into a failure.
    const int n = WideCharToMultiByte(page, complete ? 0 : WC_NO_BEST_FIT_CHARS, wide.data(),
                                      static_cast<int>(wide.size()), buffer, sizeof buffer, nullptr,
                                      complete ? nullptr : &usedDefault);
    if (n <= 0 || usedDefault)
        return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(n));
}

// Windows' conversion, one character at a time through UTF-16. A single-byte source code page is
// read through a table of its 256 bytes made once, which is as fast as iconv.
class CodePageConverter final : public CharsetConverter {
public:
    CodePageConverter(UINT to, UINT from) : m_to(to), m_from(from) {
        CPINFO info;
        // Only a source whose characters are all one byte long can be looked up by byte value; any
        // other leaves m_table unset and convert() probes for lengths.
        if (from != CP_UTF8 && GetCPInfo(from, &info) && info.MaxCharSize == 1) {
            m_table.emplace();
            for (int b = 0; b < 256; ++b) {
                const char byte = static_cast<char>(b);
                std::wstring wide;
                // Windows hands the bytes its ANSI code pages (874, 1250-1258) leave unassigned
                // back as C1 control characters; they are no text, as iconv says.
                const bool ansi = from == 874 || (from >= 1250 && from <= 1258);
                if (toWide(from, &byte, 1, wide) &&
                    !(ansi && b >= 0x80 && wide.size() == 1 && wide[0] >= 0x80 && wide[0] <= 0x9F)) {
                    // A byte whose character the target cannot hold keeps its empty entry, just
                    // like an unassigned byte.
                    if (std::optional<std::string> bytes = fromWide(to, wide))
                        (*m_table)[static_cast<std::size_t>(b)] = *bytes;
                }
            }
        }
    }

    std::size_t convert(char** in, std::size_t* inLeft, char** out, std::size_t* outLeft) override {
        while (*inLeft > 0) {
            std::string bytes;
            std::size_t used = 0;
            if (m_table) {
                bytes = (*m_table)[static_cast<unsigned char>(**in)];
                // An empty entry means no conversion. Byte 0 is not caught here, since its entry
                // is a string holding one NUL.
                if (bytes.empty())
                    return fail(EILSEQ);
                used = 1;
            } else {
                // The shortest run of bytes that is one character: at most four in any code page.
                bool cut = true;
                // Lengths are tried upwards, so that two adjacent characters are not taken as one.
                // For the UTF-8 bytes D0 96, length 1 is rejected and length 2 is accepted, giving
                // used = 2.
                for (std::size_t length = 1; length <= 4; ++length) {
                    if (length > *inLeft)
                        break;
                    std::wstring wide;
                    if (toWide(m_from, *in, static_cast<int>(length), wide)) {
                        std::optional<std::string> converted = fromWide(m_to, wide);
                        // The bytes are a valid character without a place in the target; *in still
                        // points at it.
                        if (!converted)
                            return fail(EILSEQ);
                        bytes = std::move(*converted);
                        used = length;
                        cut = false;
                        break;
                    }
                }
                // With four or more bytes left, further input could not complete a character, so
                // the sequence is invalid.
                if (cut)
                    return fail(*inLeft < 4 && m_from != CP_UTF8 ? EINVAL : EILSEQ);
            }
            // Checked before anything moves, so a character is never written in part: two bytes
            // with room for one give E2BIG, and the caller can go on from the same *in with a
            // fresh buffer.
            if (bytes.size() > *outLeft)
                return fail(E2BIG);
            std::copy(bytes.begin(), bytes.end(), *out);
            *out += bytes.size();
            *outLeft -= bytes.size();
            *in += used;
            *inLeft -= used;
        }
        return 0;
    }

    // No state is kept between calls, so there is nothing to reset or to finish.
    void reset() override {}
    std::size_t finish(char**, std::size_t*) override { return 0; }

private:
    static std::size_t fail(int error) {
        errno = error;
        return static_cast<std::size_t>(-1);
    }

    UINT m_to;
    UINT m_from;
    // Target bytes by source byte value, filled in the constructor and only read afterwards.
    std::optional<std::array<std::string, 256>> m_table;
};

#else

// Owns the iconv descriptor and closes it once; copying is deleted because two owners would close
// it twice.
class IconvConverter final : public CharsetConverter {
public:
    explicit IconvConverter(iconv_t cd) : m_cd(cd) {}
    ~IconvConverter() override { iconv_close(m_cd); }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    std::size_t convert(char** in, std::size_t* inLeft, char** out, std::size_t* outLeft) override {
        return iconv(m_cd, in, inLeft, out, outLeft);
    }
    void reset() override { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }
    // A null input with a real output buffer makes iconv write the closing shift sequence, if
    // there is one, and return to the initial state.
    std::size_t finish(char** out, std::size_t* outLeft) override {
        return iconv(m_cd, nullptr, nullptr, out, outLeft);
    }

private:
    iconv_t m_cd;
};

#endif

} // namespace

std::unique_ptr<CharsetConverter> CharsetConverter::open(const std::string& to, const std::string& from) {
#ifdef _WIN32
    const std::optional<UINT> toPage = codePage(to);
    const std::optional<UINT> fromPage = codePage(from);
    if (!toPage || !fromPage || !pageInstalled(*toPage) || !pageInstalled(*fromPage))
        return nullptr;
    return std::make_unique<CodePageConverter>(*toPage, *fromPage);
#else
    const iconv_t cd = iconv_open(to.c_str(), from.c_str());
    // iconv_open signals failure with -1, not null; testing it here keeps an invalid descriptor
    // from reaching the destructor's iconv_close.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    return std::make_unique<IconvConverter>(cd);
#endif
}

} // namespace data
