#include "app/main/dates.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

// The year always whole; the order of the locale kept where its short format has the whole year.
TEST(FormDate, FourDigitYearsInEveryLocale) {
    const struct {
        const char* locale;
        const char* expected;
    } cases[] = {
        {"mk_MK", "15.09.2026"}, // d.M.yy
        {"en_US", "15.09.2026"}, // M/d/yy
        {"de_DE", "15.09.2026"}, // dd.MM.yy
        {"C", "15.09.2026"},     // would spell the month
        {"sv_SE", "2026-09-15"}, // a four-digit year in its own order
        {"ru_RU", "15.09.2026"},
    };
    for (const auto& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(app::formDateIn(2026y / September / 15d, locale), c.expected)
            << c.locale << " " << locale.dateFormat(QLocale::ShortFormat).toStdString();
    }
}

} // namespace
