#include "reportdoc/macctext.h"

#include <gtest/gtest.h>

using namespace reportdoc;

namespace {

const Font MacC{"MAC C Swiss", -13, false};
const Font Arial{"Arial", -13, false};

} // namespace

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
    EXPECT_EQ(displayText(plain, page), QString::fromUtf16(u"жена"));
    EXPECT_EQ(displayText(own, page), QStringLiteral("`ena"));
}
