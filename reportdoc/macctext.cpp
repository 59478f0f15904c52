/*
 * Turns a cell's bytes into the Unicode text to show. displayText goes by encoding first and face
 * second: UTF-8 is decoded and, for a MAC C face, only its ASCII part is mapped, while stored
 * bytes map one by one through macCToUnicode or pass as Latin-1.
 */
#include "reportdoc/macctext.h"

#include "reportdoc/asciicase.h"

#include <array>

namespace reportdoc {

namespace {

// Upper-case letters at 0x40..0x5E: @ A B ... Z [ \ ] ^
constexpr std::array<char16_t, 31> UpperFrom0x40 = {
    u'Ж', u'А', u'Б', u'Ц', u'Д', u'Е', u'Ф', u'Г', u'Х', u'И', u'Ј', u'К', u'Л', u'М', u'Н', u'О',
    u'П', u'Љ', u'Р', u'С', u'Т', u'У', u'В', u'Њ', u'Џ', u'Ѕ', u'З', u'Ш', u'Ѓ', u'Ќ', u'Ч',
};

// Lower-case letters at 0x60..0x7E: ` a b ... z { | } ~
constexpr std::array<char16_t, 31> LowerFrom0x60 = {
    u'ж', u'а', u'б', u'ц', u'д', u'е', u'ф', u'г', u'х', u'и', u'ј', u'к', u'л', u'м', u'н', u'о',
    u'п', u'љ', u'р', u'с', u'т', u'у', u'в', u'њ', u'џ', u'ѕ', u'з', u'ш', u'ѓ', u'ќ', u'ч',
};

} // namespace

bool isMacCFace(std::string_view face) {
    return detail::equalsIgnoringCase(face, "MAC C Swiss") || detail::equalsIgnoringCase(face, "MAC C Times");
}

// 'A' is 0x41, entry 1 of the upper table, giving Cyrillic А. Digits, the space, 0x5F, 0x7F and
// bytes from 0x80 up lie outside both tables and keep their value as the code point.
char16_t macCToUnicode(unsigned char stored) {
    if (stored >= 0x40 && stored <= 0x5E)
        return UpperFrom0x40[stored - 0x40];
    if (stored >= 0x60 && stored <= 0x7E)
        return LowerFrom0x60[stored - 0x60];
    return stored;
}

QString displayText(std::string_view stored, const Font& font, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) {
        QString text = QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size()));
        if (isMacCFace(font.face)) {
            for (QChar& ch : text) {
                // Without this check the cast would cut a Cyrillic letter to its low byte: U+0416
                // would become 0x16.
                if (ch.unicode() < 0x80)
                    ch = QChar(macCToUnicode(static_cast<unsigned char>(ch.unicode())));
            }
        }
        return text;
    }
    if (!isMacCFace(font.face))
        return QString::fromLatin1(stored.data(), static_cast<qsizetype>(stored.size()));
    // Each stored byte gives exactly one character, so the loop fills the whole uninitialized
    // string.
    QString out(static_cast<qsizetype>(stored.size()), Qt::Uninitialized);
    QChar* dst = out.data();
    for (const char c : stored)
        *dst++ = QChar(macCToUnicode(static_cast<unsigned char>(c)));
    return out;
}

} // namespace reportdoc
