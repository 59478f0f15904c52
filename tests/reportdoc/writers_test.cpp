/*
 * Checks that the CSV, RTF, workbook and saved-report writers report failure through WriteResult
 * instead of claiming success. One sample of pages goes through them all, first into a memory
 * buffer to learn the output's size, then into devices with less room.
 */
#include "reportdoc/csvwriter.h"
#include "reportdoc/preparedfile.h"
#include "reportdoc/rtfwriter.h"
#include "reportdoc/xlsxwriter.h"

#include "failingdevice.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>

using namespace reportdoc;

namespace {

// Three pages of 30 framed rows, the last ending at 29 * 18.9 + 18.9 = 567. Multiplying the page
// by 100 keeps names distinct: Memo0 to Memo29, Memo100 to Memo129, Memo200 to Memo229.
std::vector<Page> threePages() {
    std::vector<Page> pages;
    for (int p = 0; p < 3; ++p) {
        Page page;
        for (int r = 0; r < 30; ++r) {
            Cell c;
            c.name = "Memo" + std::to_string(p * 100 + r);
            c.top = r * 18.9;
            c.width = 300;
            c.height = 18.9;
            c.text = "Zaboluvawa sostojbi " + std::to_string(r);
            c.frame = Frame{true, true, true, true};
            page.cells.push_back(c);
        }
        pages.push_back(page);
    }
    return pages;
}

} // namespace

// Every writer fails, with a message, on a device that stops taking bytes part-way, wherever
// that happens.
TEST(Writers, ADeviceFailingPartWayGivesFalse) {
    const std::vector<Page> pages = threePages();
    const ExportInfo info{QStringLiteral("test"), QDateTime(QDate(2024, 4, 1), QTime(9, 30))};
    // The lambdas hold pages and info by reference, so both must outlive the table.
    struct Row {
        const char* what;
        std::function<WriteResult(QIODevice&)> write;
    } rows[] = {
        {"CSV", [&](QIODevice& d) { return writeCsv(pages, d); }},
        {"CSV as stored", [&](QIODevice& d) { return writeCsv(pages, d, CsvEncoding::AsStored); }},
        {"RTF", [&](QIODevice& d) { return writeRtf(pages, d, info); }},
        {"workbook", [&](QIODevice& d) { return writeXlsx(pages, d, QStringLiteral("Form")); }},
        {"saved report",
         [&](QIODevice& d) {
             return savePrepared(PreparedDocument{"frxTest", pages}, d);
         }},
    };
    for (const Row& r : rows) {
        QBuffer whole;
        whole.open(QIODevice::WriteOnly);
        ASSERT_TRUE(r.write(whole).ok) << r.what;
        const qint64 size = whole.size();
        // An output of 1000 bytes would be tried with room for 0, 1, 500 and 999. The last matters
        // most: a single missing byte, perhaps noticed only on the final write, must still give
        // false.
        for (const qint64 capacity : {qint64(0), qint64(1), size / 2, size - 1}) {
            FailingDevice device(capacity);
            const WriteResult result = r.write(device);
            EXPECT_FALSE(result.ok) << r.what << " with room for " << capacity << " of " << size << " bytes";
            EXPECT_FALSE(result.message.isEmpty()) << r.what;
        }
        // The counterpart with exactly enough room shows that the failures above come from the
        // missing space.
        FailingDevice roomy(size);
        EXPECT_TRUE(r.write(roomy).ok) << r.what << " with just enough room";
    }
}

TEST(Writers, ADeviceNotOpenForWritingGivesFalse) {
    // Never opened, so writing is refused from the start, even for the empty document given to
    // savePrepared.
    QBuffer closed;
    EXPECT_FALSE(writeCsv(threePages(), closed).ok);
    EXPECT_FALSE(writeRtf(threePages(), closed, {}).ok);
    EXPECT_FALSE(writeXlsx(threePages(), closed, {}).ok);
    EXPECT_FALSE(savePrepared({}, closed).ok);
}
