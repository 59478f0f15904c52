// Text of databases in 8-bit and other encodings, read and sent back through the system's
// converter: iconv on POSIX systems, Windows' code pages on Windows (the same test runs under Wine).
#include "data/textdecoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct DecodeCase {
    const char* name;
    const char* encoding;
    std::string stored;
    std::string utf8;
    std::int64_t replaced;
};

TEST(TextDecoder, ReadsEachEncodingsLettersAndMarksWhatItCannot) {
    const DecodeCase cases[] = {
        {"the Macedonian letters of Windows-1251", "WIN1251", "\x81\x83\x8D\x9D\x8F\x9F\xBD\xBE\xA3\xBC\x8A\x8C",
         "ЃѓЌќЏџЅѕЈјЉЊ", 0},
        // 0x98 has no character in Windows-1251: one mark, and the letters around it stay.
        {"a byte Windows-1251 leaves unassigned", "WIN1251", "\xCF\x98\xE5", "П\uFFFDе", 1},
        {"ISO-8859-5", "ISO_8859_5", "\xBF\xD5\xE2", "Пет", 0},
        {"KOI8-R", "KOI8R", "\xF0\xC5\xD4", "Пет", 0},
        {"Latin-2", "LATIN2", "\xA9\xE8", "Šč", 0},
        {"plain ASCII", "WIN1251", "Skopje 1000", "Skopje 1000", 0},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const data::TextDecoder decoder(c.encoding);
        ASSERT_EQ(decoder.textEncoding(), c.encoding);
        std::string out = "x";
        EXPECT_EQ(decoder.decode(c.stored, out), c.replaced);
        EXPECT_EQ(out, "x" + c.utf8);
    }
}

TEST(TextDecoder, ReadsTextLongerThanOneConversionBuffer) {
    const data::TextDecoder decoder("WIN1251");
    std::string out;
    EXPECT_EQ(decoder.decode(std::string(1000, '\xCF') + "\x98", out), 1);
    std::string expected;
    for (int i = 0; i < 1000; ++i)
        expected += "П";
    EXPECT_EQ(out, expected + "\uFFFD");
}

TEST(TextDecoder, SendsTextBackInTheDatabasesEncodingOrNotAtAll) {
    const struct {
        const char* name;
        const char* encoding;
        std::string utf8;
        std::optional<std::string> stored;
    } cases[] = {
        {"Windows-1251", "WIN1251", "Ќерка Ѕвезда", std::string("\x8D\xE5\xF0\xEA\xE0 \xBD\xE2\xE5\xE7\xE4\xE0")},
        {"KOI8-R", "KOI8R", "Пет", std::string("\xF0\xC5\xD4")},
        // No stored text of the database can hold a letter its encoding lacks.
        {"a letter Windows-1251 lacks", "WIN1251", "Ωмега", std::nullopt},
        {"a letter KOI8-R lacks", "KOI8R", "Ѓорѓи", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(data::TextDecoder(c.encoding).encode(c.utf8), c.stored);
    }
}

} // namespace
