#include "app/shared/dates.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

// Days and counts are written alike whatever locale the program runs under: the forms, the
// sentences, the lists and the files.
TEST(Dates, DaysAndCountsIgnoreTheLocale) {
    const char* locales[] = {
        "mk_MK", // short format d.M.yy, thousands separated by '.'
        "en_US", // M/d/yy, month names in English, thousands by ','
        "en_GB", // dd/MM/yyyy: the year whole, in another order
        "sv_SE", // yyyy-MM-dd
        "C",     // would spell the month
        "de_DE",
    };
    const QLocale before;
    for (const char* name : locales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        EXPECT_EQ(app::dayText(2026y / July / 1d), QStringLiteral("01.07.2026")) << name;
        EXPECT_EQ(app::dayText(QDate(999, 12, 31)), QStringLiteral("31.12.0999")) << name << ": four digits";
        EXPECT_EQ(app::formDate(2026y / September / 15d), "15.09.2026") << name;
        EXPECT_EQ(app::periodText(2025y / December / 16d, 2026y / December / 15d),
                  QStringLiteral("16.12.2025-15.12.2026"))
            << name;
        EXPECT_EQ(app::countText(2331), QStringLiteral("2331")) << name;
        EXPECT_EQ(app::countText(1234567890123), QStringLiteral("1234567890123")) << name;
    }
    QLocale::setDefault(before);
}

} // namespace
