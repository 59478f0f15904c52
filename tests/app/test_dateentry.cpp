/*
 * Drives the date picker with simulated keys, calendar signals and direct calls, and checks the
 * date, text, mark and refusal that follow. Text that is a date is accepted and shown as
 * day.month.year, and other text stays as typed and is marked. Most pickers are children of a
 * panel on the stack, which deletes them. The tests that change the default locale set it to C at
 * the end, because it is shared by the whole process.
 */
#include "app/main/datepicker.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// For an accepted entry, shown is the date in the picker's own form; for a refused one it is the
// typed text, left for the user to correct.
struct Typed {
    const char* name;
    const char* text;
    QDate expected; // invalid: refused
    const char* shown;
};

// Each row replaces a picker's date the way a user does: select all, delete, type, press Enter.
class TypedDate : public testing::TestWithParam<Typed> {};

TEST_P(TypedDate, GivesExactlyThatDateOrARefusal) {
    const Typed& row = GetParam();
    QWidget panel;
    auto* picker = new app::DatePicker(QDate(2026, 9, 30), &panel);
    panel.show();
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(picker, Qt::Key_Delete);
    // One key event is sent per character, so the picker can turn down single ones: in
    // "3x1.12.2025" the x is dropped and the rest gives 31.12.2025.
    QTest::keyClicks(picker, QString::fromLatin1(row.text));
    QTest::keyClick(picker, Qt::Key_Return);

    EXPECT_EQ(picker->date(), row.expected) << row.name;
    EXPECT_EQ(picker->isMarked(), !row.expected.isValid()) << row.name;
    EXPECT_EQ(picker->text(), QString::fromLatin1(row.shown)) << row.name;
    if (row.expected.isValid()) {
        // value() joins the date to this time of day, and the comparison is exact to the
        // millisecond.
        EXPECT_EQ(picker->value(), QDateTime(row.expected, QTime(19, 17, 34, 843))) << row.name;
    }
}

// Eight digits are split as day, month and year: 01072026 is 1 July 2026, while 31042026 would be
// 31 April and is refused. An impossible day is never moved to a near one.
INSTANTIATE_TEST_SUITE_P(Rows, TypedDate,
                         testing::Values(
                             // The day is typed over a month that has fewer days: never clipped to the 30th.
                             Typed{"end_of_year_over_september", "31.12.2025", QDate(2025, 12, 31), "31.12.2025"},
                             Typed{"digits_only", "01072026", QDate(2026, 7, 1), "01.07.2026"},
                             Typed{"single_digit_day_and_month", "1.7.2026", QDate(2026, 7, 1), "01.07.2026"},
                             Typed{"month_09", "15.09.2026", QDate(2026, 9, 15), "15.09.2026"},
                             Typed{"29_february_leap_year", "29.02.2024", QDate(2024, 2, 29), "29.02.2024"},
                             Typed{"29_february_common_year", "29.02.2023", QDate(), "29.02.2023"},
                             Typed{"31_september", "31.09.2026", QDate(), "31.09.2026"},
                             Typed{"31_april_digits_only", "31042026", QDate(), "31042026"},
                             Typed{"30_april", "30.04.2026", QDate(2026, 4, 30), "30.04.2026"},
                             Typed{"day_zero", "00.01.2026", QDate(), "00.01.2026"},
                             Typed{"month_13", "01.13.2026", QDate(), "01.13.2026"},
                             // A two-digit year could be of either century: refused, not guessed.
                             Typed{"two_digit_year", "15.9.26", QDate(), "15.9.26"},
                             Typed{"six_digits", "150926", QDate(), "150926"},
                             Typed{"letters_are_not_taken", "3x1.12.2025", QDate(2025, 12, 31), "31.12.2025"},
                             // Year first with hyphens, as other programs write a day: read, shown as ours.
                             Typed{"year_first", "2025-12-31", QDate(2025, 12, 31), "31.12.2025"},
                             Typed{"year_first_single_digits", "2026-7-1", QDate(2026, 7, 1), "01.07.2026"},
                             Typed{"year_first_impossible", "2026-02-30", QDate(), "2026-02-30"},
                             // Year first without hyphens is no date of ours (day 20, month 25): refused.
                             Typed{"year_first_digits_only", "20251231", QDate(), "20251231"},
                             Typed{"empty", "", QDate(), ""}),
                         [](const testing::TestParamInfo<Typed>& row) { return std::string(row.param.name); });

// A refusal names the entry by its label and the panel it stands in, and says what was typed.
TEST(DatePicker, RefusalNamesTheEntryAndItsPanel) {
    // The title ends with a blank and the label with a colon; the expected sentences have neither,
    // so both are trimmed.
    QGroupBox panel(QStringLiteral("Извештај за посета за деца "));
    auto* picker = new app::DatePicker(QDate(2026, 9, 30), &panel);
    auto* label = new QLabel(QStringLiteral("Датум од:"), &panel);
    // The buddy ties the label to the picker, as there is no layout here to pair them.
    label->setBuddy(picker);
    // Empty text and text that is no date get different sentences, and only the second quotes what
    // was typed.
    struct Row {
        const char* text;
        QString expected;
    } rows[] = {
        {"", QStringLiteral("\"Датум од\" in \"Извештај за посета за деца\" is empty. Type the date as "
                            "day.month.year, for example 31.12.2025.")},
        {"20251231", QStringLiteral("\"Датум од\" in \"Извештај за посета за деца\": \"20251231\" is not a date. "
                                    "Type it as day.month.year, for example 31.12.2025, or as 2025-12-31.")},
    };
    for (const Row& row : rows) {
        picker->setText(QString::fromLatin1(row.text));
        // No Enter is sent: hasDate and refusal answer for the text as it stands.
        EXPECT_FALSE(picker->hasDate()) << row.text;
        EXPECT_EQ(picker->refusal(), row.expected) << row.text;
    }
    // Without a label or a panel: still named.
    app::DatePicker alone(QDate(), nullptr);
    // An invalid date and a null parent are accepted by the constructor, and the name falls back
    // to a general word.
    EXPECT_EQ(alone.fieldName(), QStringLiteral("\"Date\""));
}

TEST(DatePicker, ShowsFourDigitYearsWhateverTheLocale) {
    for (const char* locale : {"C", "mk_MK", "en_US", "de_DE"}) {
        // Set before the picker is made, since a widget takes up the default locale when it is
        // constructed.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        app::DatePicker picker(QDate(2026, 9, 15), nullptr);
        EXPECT_EQ(picker.text(), QStringLiteral("15.09.2026")) << locale;
    }
    QLocale::setDefault(QLocale::c());
}

// The calendar names months and weekdays in the program's language (Macedonian unless set
// otherwise), not in the computer's.
TEST(DatePicker, CalendarSpeaksTheProgramsLanguageUnderAnEnglishLocale) {
    // With an English default, a calendar that followed the computer's language would show
    // September and fail below.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QWidget panel;
    auto* picker = new app::DatePicker(QDate(2026, 9, 30), &panel);
    panel.show();
    picker->showCalendar();
    auto* calendar = picker->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->locale().language(), QLocale::Macedonian);
    // This is the name Qt itself gives the month button inside its calendar; the check below stops
    // the test if no such button is found.
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QLocale(QLocale::Macedonian).standaloneMonthName(9));
    EXPECT_NE(month->text(), QStringLiteral("September"));
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
    QLocale::setDefault(QLocale::c());
}

TEST(DatePicker, MarkClearsOnceTheTextIsADateAgain) {
    QWidget panel;
    auto* picker = new app::DatePicker(QDate(2026, 9, 30), &panel);
    panel.show();
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(picker, QStringLiteral("31.09.2026"));
    QTest::keyClick(picker, Qt::Key_Return);
    ASSERT_TRUE(picker->isMarked());
    // Four backspaces take off 2026 and leave "31.09.", so the next keys make 31.09.2027.
    QTest::keyClick(picker, Qt::Key_Backspace);
    QTest::keyClick(picker, Qt::Key_Backspace);
    QTest::keyClick(picker, Qt::Key_Backspace);
    QTest::keyClick(picker, Qt::Key_Backspace);
    QTest::keyClicks(picker, QStringLiteral("2027"));
    EXPECT_TRUE(picker->isMarked()) << "31.09 is no date in any year";
    picker->setText({});
    // No Enter follows: the mark goes as soon as the typed text is a date.
    QTest::keyClicks(picker, QStringLiteral("30.09.2027"));
    EXPECT_FALSE(picker->isMarked());
    EXPECT_EQ(picker->date(), QDate(2027, 9, 30));
}

TEST(DatePicker, CalendarSetsTheDateAndKeepsTheTimeOfDay) {
    QWidget panel;
    auto* picker = new app::DatePicker(QDate(2026, 9, 30), &panel);
    panel.show();
    int edits = 0;
    QObject::connect(picker, &app::DatePicker::dateEdited, [&] { ++edits; });
    picker->setFocus();
    // Alt+Down opens the calendar from the keyboard, already set to the picker's date.
    QTest::keyClick(picker, Qt::Key_Down, Qt::AltModifier);
    auto* calendar = picker->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 9, 30));
    calendar->setSelectedDate(QDate(2026, 9, 1));
    // Selecting a day in code does not send clicked, so the test sends it in place of a mouse
    // click.
    emit calendar->clicked(QDate(2026, 9, 1));
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(picker->text(), QStringLiteral("01.09.2026"));
    EXPECT_EQ(picker->value(), QDateTime(QDate(2026, 9, 1), QTime(19, 17, 34, 843)));
    // Selecting and clicking the day together count as one edit.
    EXPECT_EQ(edits, 1);

    // Setting a date from the program is not an edit.
    picker->setDate(QDate(2026, 1, 1));
    EXPECT_EQ(edits, 1);
}

} // namespace
