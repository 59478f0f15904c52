/*
 * Checks how the stored text of a cell becomes the text shown. In a MAC C face Latin letters and
 * some signs stand for Cyrillic letters, in other faces they stay as they are, and text marked as
 * UTF-8 keeps its own Cyrillic. displayText is called with a font, or with a cell and its page,
 * where the page's font serves a cell that has none.
 */
#include "reportdoc/macctext.h"

#include <gtest/gtest.h>

using namespace reportdoc;

namespace {

const Font MacC{"MAC C Swiss", -13, false};
const Font Arial{"Arial", -13, false};

} // namespace

// Signs such as [ and ~ are letters in these faces, which is how "OP[TA" becomes "ОПШТА". A byte
// above 127 is shown as the character of the same number: 0xE8 gives U+00E8.
TEST(MacCText, MapsEveryLetterOfTheFace) {
    struct Row {
        const char* what;
        std::string stored;
        const char16_t* shown;
    } rows[] = {
        {"capitals", "ABCDEFGHIJKLMNOPQRSTUVWXYZ@[\\]^", u"АБЦДЕФГХИЈКЛМНОПЉРСТУВЊЏЅЗЖШЃЌЧ"},
        {"small letters", "abcdefghijklmnopqrstuvwxyz`{|}~", u"абцдефгхијклмнопљрстувњџѕзжшѓќч"},
        {"digits and signs", "0123456789 .,:;-+()/\"'_!?=<>*%&#$\n", u"0123456789 .,:;-+()/\"'_!?=<>*%&#$\n"},
        {"bytes above 127 as Latin-1", "\xE8\xFC\xA0", u"\u00E8\u00FC\u00A0"},
        {"a heading", "OP[TA MEDICINA", u"ОПШТА МЕДИЦИНА"},
        {"a label", "Zaboluvawa sostojbi", u"Заболувања состојби"},
        {"more", "Dano~en broj, pove}e, @iro smetka", u"Даночен број, повеќе, Жиро сметка"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(displayText(r.stored, MacC), QString::fromUtf16(r.shown)) << r.what;
}

TEST(MacCText, OtherFacesShowTheTextAsStored) {
    EXPECT_EQ(displayText(std::string("[A00 - Z99] {x} \xE8"), Arial), QString::fromUtf16(u"[A00 - Z99] {x} è"));
}

// Case does not matter but the whole name does: "MAC C Swiss2" only begins like a known face and
// is refused.
TEST(MacCText, RecognisesTheMacCFaces) {
    struct Row {
        const char* face;
        bool macC;
    } rows[] = {
        {"MAC C Swiss", true}, {"maC C Swiss", true},    {"mac c swiss", true},      {"MAC C Times", true},
        {"Arial", false},      {"MS Sans Serif", false}, {"Times New Roman", false}, {"MAC C Swiss2", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(isMacCFace(r.face), r.macC) << r.face;
}

TEST(MacCText, ACellWithoutAFaceUsesItsPagesFace) {
    Page page;
    page.defaultFont = Font{"maC C Swiss", -13, false};
    Cell plain;
    plain.text = "`ena";
    Cell own = plain;
    own.font = Arial;
    // The backtick tells the two fonts apart: it is ж in the page's MAC C face and stays a
    // backtick in Arial.
    EXPECT_EQ(displayText(plain, page), QString::fromUtf16(u"жена"));
    EXPECT_EQ(displayText(own, page), QStringLiteral("`ena"));
}

// Text from the database is UTF-8: its Cyrillic shows as itself in every face, while its Latin
// letters take the face's road (a MAC C face draws them as Cyrillic).
TEST(MacCText, DatabaseTextKeepsItsOwnCyrillic) {
    struct Row {
        const char* what;
        const char* text;
        const Font& font;
        const char16_t* shown;
    } rows[] = {
        {"Cyrillic in a MAC C face", "ПЗУ Здравје Битола", MacC, u"ПЗУ Здравје Битола"},
        {"Cyrillic in another face", "ПЗУ Здравје", Arial, u"ПЗУ Здравје"},
        {"Latin letters in a MAC C face", "PZU Zdravje", MacC, u"ПЗУ Здравје"},
        {"Latin letters in another face", "PZU Zdravje", Arial, u"PZU Zdravje"},
        {"both in one text", "Naziv: ПЗУ", MacC, u"Назив: ПЗУ"},
        {"a replacement mark", "Bad\xEF\xBF\xBD", Arial, u"Bad\uFFFD"},
    };
    // Decoding comes before the mapping of letters, so the three bytes EF BF BD give one
    // replacement mark and not three Latin-1 characters.
    for (const Row& r : rows)
        EXPECT_EQ(displayText(r.text, r.font, TextEncoding::Utf8), QString::fromUtf16(r.shown)) << r.what;
    Page page;
    page.defaultFont = MacC;
    Cell cell;
    cell.text = "Битола";
    // No argument of the call below names an encoding; displayText has to take it from the cell.
    cell.encoding = TextEncoding::Utf8;
    EXPECT_EQ(displayText(cell, page), QString::fromUtf16(u"Битола"));
}
