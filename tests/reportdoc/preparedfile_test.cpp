#include "reportdoc/preparedfile.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace reportdoc;

namespace {

PreparedDocument sample() {
    Page p1;
    p1.name = "Page1";
    p1.marginLeft = 10;
    p1.marginRight = 12.5;
    p1.defaultFont = Font{"maC C Swiss", -13, false};
    p1.titleBandHeight = 98.27;
    Cell title;
    title.name = "title";
    title.left = 187.09;
    title.top = 34.02;
    title.width = 710.55;
    title.height = 37.8;
    title.text = "UTVRDENI ZABOLUVAWA [{}]\nvtor red \xE8\x01";
    title.font = Font{"MAC C Swiss", -16, true};
    title.halign = HAlign::Center;
    title.valign = VAlign::Bottom;
    title.inTitleBand = true;
    Cell count;
    count.name = "Memo70";
    count.left = 476.22 + 0.1 + 0.2; // a value with no short decimal form
    count.top = 196.54;
    count.width = 37.8;
    count.height = 18.9;
    count.text = "-";
    count.frame = Frame{true, false, true, true};
    count.halign = HAlign::Right;
    count.valign = VAlign::Center;
    p1.cells = {title, count};
    Page p2;
    p2.name = "Page2";
    p2.cells = {Cell{}};
    return PreparedDocument{"frxDeca", {p1, p2}};
}

QByteArray saved(const PreparedDocument& d) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(savePrepared(d, buffer).ok);
    return buffer.data();
}

LoadResult load(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return loadPrepared(buffer);
}

} // namespace

TEST(PreparedFile, LoadsWhatWasSaved) {
    const LoadResult loaded = load(saved(sample()));
    ASSERT_TRUE(loaded.document.has_value()) << loaded.message.toStdString();
    EXPECT_EQ(*loaded.document, sample());
}

TEST(PreparedFile, RefusesOtherFilesWithAMessage) {
    const QByteArray good = saved(sample());
    QByteArray otherVersion = good;
    otherVersion.replace("\"version\":1", "\"version\":2");
    QByteArray wideText = good;
    wideText.replace("\"text\":\"-\"", "\"text\":\"\\u0416\"");
    QByteArray badAlignment = good;
    badAlignment.replace("\"halign\":2", "\"halign\":7");
    QByteArray noCells = good;
    noCells.replace("\"cells\"", "\"cellz\"");
    struct Row {
        const char* what;
        QByteArray bytes;
    } rows[] = {
        {"empty", QByteArray()},
        {"not JSON", QByteArray("{\\rtf1 }")},
        {"other JSON", QByteArray("{\"pages\":[]}")},
        {"cut short", good.left(good.size() / 2)},
        {"a later version", otherVersion},
        {"a text that is not 8-bit", wideText},
        {"an alignment out of range", badAlignment},
        {"a page without cells", noCells},
    };
    for (const Row& r : rows) {
        const LoadResult loaded = load(r.bytes);
        EXPECT_FALSE(loaded.document.has_value()) << r.what;
        EXPECT_FALSE(loaded.message.isEmpty()) << r.what;
    }
}
