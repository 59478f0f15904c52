/*
 * Puts the results of a run, of the data check and of the error that stops a run into translated
 * text. Text read from a form's template goes through storedText() byte by byte, names from the
 * database through databaseName(), which maps ASCII characters only, and codes through
 * databaseCode(), which maps nothing. sentences() is the main path: it takes the period note, the
 * counts, the age ranges, the rows counted more than once and the doubtful records in a fixed
 * order and returns one string for each. Ages reach this code in months, and ages() decides
 * whether they read as years. The functions keep nothing between calls but the letter table in
 * appendDatabaseName().
 */
#include "app/audit/accounttext.h"

#include "app/formtitles.h"
#include "app/shared/dates.h"
#include "app/shared/utf8.h"
#include "reportdoc/macctext.h"

#include <array>

namespace app::audit {

using reports::audit::AgeRange;
using reports::audit::PeriodNote;
using reports::audit::Problem;
using reports::audit::RunAccount;

// Each byte gives exactly one QChar, so the reserved size is also the final one. The cast keeps a
// byte above 127 from arriving as a negative number where char is signed.
QString storedText(std::string_view stored) {
    QString text;
    text.reserve(static_cast<qsizetype>(stored.size()));
    for (char c : stored)
        text += QChar(reportdoc::macCToUnicode(static_cast<unsigned char>(c)));
    return text;
}

// Appends and does not clear out, so that a caller can build a whole line in one buffer.
// databaseName() goes through here as well, which keeps the two spellings of a name the same.
void appendDatabaseName(std::string& out, std::string_view utf8) {
    // The UTF-8 of each ASCII character's MAC C letter, made once: a list of a year's visits maps
    // a name a line.
    struct Mapped {
        // Four bytes hold the longest UTF-8 form of one character. No closing zero is stored, so
        // size must always go with bytes.
        char bytes[4];
        std::size_t size;
    };
    // Built on the first call and only read afterwards; the language makes the initialisation of a
    // local static run once even when threads meet here.
    static const std::array<Mapped, 0x80> mapped = [] {
        std::array<Mapped, 0x80> table{};
        for (unsigned c = 0; c < 0x80; ++c) {
            std::string text;
            appendUtf8(text, reportdoc::macCToUnicode(static_cast<unsigned char>(c)));
            table[c].size = text.copy(table[c].bytes, sizeof table[c].bytes);
        }
        return table;
    }();
    // Every byte of a multi-byte UTF-8 character is above 127: only single ASCII characters map.
    for (const char c : utf8) {
        // Without the cast, a signed char above 127 would be negative, pass this test and then
        // index outside the 128 entries.
        if (static_cast<unsigned char>(c) < 0x80) {
            const Mapped& m = mapped[static_cast<unsigned char>(c)];
            out.append(m.bytes, m.size);
        } else {
            // Lead and continuation bytes are copied one by one and in order, so a Cyrillic letter
            // of two bytes comes out whole.
            out += c;
        }
    }
}

QString databaseName(std::string_view utf8) {
    std::string text;
    appendDatabaseName(text, utf8);
    return QString::fromStdString(text);
}

// Does no letter mapping: the A of a diagnosis such as A09 must stay Latin, where databaseName()
// would put it through the MAC C letters.
QString databaseCode(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

namespace {

// Shared by both periodNote() overloads, so that a finished run and a check of the period alone
// word the same fact alike. An empty result means there is nothing to say.
QString noteText(PeriodNote note, const std::optional<std::chrono::year_month_day>& firstVisit,
                 const std::optional<std::chrono::year_month_day>& lastVisit) {
    switch (note) {
    case PeriodNote::None: return {};
    case PeriodNote::StartsAfterEnd: return AccountText::tr("The period starts after it ends.");
    case PeriodNote::NoVisits:
        // Both days are needed for the range; if either is missing, the sentence falls back to a
        // practice without visits. The test also guards the two dereferences.
        if (firstVisit && lastVisit)
            return AccountText::tr("No visits in the period; the practice's visits run from %1 to %2.")
                .arg(dayText(*firstVisit), dayText(*lastVisit));
        return AccountText::tr("No visits in the period; the practice has no visits at all.");
    }
    // Reached only by a value that has no case above. With no default in the switch, a compiler
    // can warn when PeriodNote gains a value.
    return {};
}

} // namespace

QString AccountText::periodNote(const RunAccount& account) {
    return noteText(account.note, account.firstVisit, account.lastVisit);
}

QString AccountText::periodNote(const reports::audit::PeriodFacts& facts) {
    return noteText(facts.note, facts.firstVisit, facts.lastVisit);
}

// The days come as the user typed them. One arg() call with both replaces the markers in a single
// pass, so a percent sign and digit inside the first are not taken for the second's place.
QString AccountText::reversedPeriod(const QString& from, const QString& to) {
    return tr("The period %1 to %2 runs backwards: its first day comes after its last. Correct the dates.")
        .arg(from, to);
}

QString AccountText::periodEndsAfterToday(const QString& to, const QString& today) {
    return tr("The period ends on %1, after today (%2): visits of its last days may still be entered.")
        .arg(to, today);
}

namespace {

// The ages below and above a form's: "under 20 years", "over 130 years"; empty for none.
QStringList agesOutside(const AgeRange& counted) {
    QStringList outside;
    // Limits are in months: 240 divides by 12 and reads "under 20 years", while 30 stays "under 30
    // months". From 0 there is no younger age to name.
    if (counted.from > 0)
        outside << (counted.from % 12 == 0 ? AccountText::tr("under %n year(s)", nullptr, counted.from / 12)
                                           : AccountText::tr("under %n month(s)", nullptr, counted.from));
    // Without an upper limit no age is too high, so nothing is added.
    if (counted.beyond) {
        const int beyond = *counted.beyond;
        // Whether the limit itself is counted changes the words: 1560 months reads "over 130
        // years" when the form still takes that age, and "130 years and over" when it does not.
        if (beyond % 12 != 0)
            outside << AccountText::tr("%n month(s) and over", nullptr, beyond);
        else if (counted.beyondIncluded)
            outside << AccountText::tr("over %n year(s)", nullptr, beyond / 12);
        else
            outside << AccountText::tr("%n year(s) and over", nullptr, beyond / 12);
    }
    return outside;
}

// The sentences on the form's ages: each age column's real range, and the ages the form has no
// place for.
void ageSentences(const reports::audit::Form& form, QStringList& lines) {
    const reports::audit::FormAges& ages = reports::audit::formAges(form);
    QStringList columns;
    for (const reports::audit::AgeColumn& column : ages.columns) {
        if (column.ages == ages.counted)
            continue; // the total: every age the form counts, said below
        // simplified() turns line breaks and runs of spaces into single spaces, so a heading set
        // on several lines fits inside a sentence.
        const QString heading = storedText(column.heading).simplified();
        columns << (column.ages.bornLater
                        ? AccountText::tr("“%1” %2, and those born after the period's last day")
                        : AccountText::tr("“%1” %2"))
                       .arg(heading, AccountText::ages(column.ages));
    }
    if (!columns.isEmpty())
        lines << AccountText::tr("The age columns count the age on the period's last day, not always as their headings "
                                 "read: %1.")
                     .arg(columns.join(QStringLiteral("; ")));
    // A form that takes every age gets no sentence here. With two outside ranges the join gives,
    // for example, "under 20 years or over 130 years".
    const QStringList outside = agesOutside(ages.counted);
    if (!outside.isEmpty())
        lines << (ages.counted.bornLater
                      ? AccountText::tr("The form counts patients aged %1 on the period's last day, and those born "
                                        "after it; patients %2 count nowhere on it.")
                      : AccountText::tr("The form counts patients aged %1 on the period's last day; patients %2 count "
                                        "nowhere on it."))
                     .arg(AccountText::ages(ages.counted), outside.join(AccountText::tr(" or ")));
}

} // namespace

// The lower limit belongs to the range, and the upper one does not unless beyondIncluded is set.
// Years are used only when both limits divide by 12; one odd limit puts the whole range in months,
// since a rounded year would misstate it.
QString AccountText::ages(const AgeRange& range, bool withMonths) {
    const bool years = range.from % 12 == 0 && (!range.beyond || *range.beyond % 12 == 0);
    const int unit = years ? 12 : 1;
    QString text;
    if (!range.beyond) {
        text = years ? tr("%n year(s) and over", nullptr, range.from / 12)
                     : tr("%n month(s) and over", nullptr, range.from);
    } else if (range.from == 0) {
        text = years ? tr("under %n year(s)", nullptr, *range.beyond / 12)
                     : tr("under %n month(s)", nullptr, *range.beyond);
    } else if (range.beyondIncluded) {
        // The upper limit is not lowered by one here, because the day of reaching it still counts:
        // 240 and 1560 read "20 years up to the day of turning 130".
        text = years ? tr("%1 years up to the day of turning %2").arg(range.from / 12).arg(*range.beyond / 12)
                     : tr("%1 months up to the day of turning %2 months").arg(range.from).arg(*range.beyond);
    } else {
        const int first = range.from / unit;
        // Turns the excluded limit into the last full unit: 288 to 408 months gives 24 and 34 - 1
        // = 33, "24 to 33 years"; 2 to 5 months gives "2 to 4 months".
        const int last = *range.beyond / unit - 1;
        // A range one unit wide names its age once: 12 to 24 months is "1 year". Otherwise %n
        // takes the last age, so that the plural form follows the number next to the word, and
        // arg() fills in the first.
        if (first == last)
            text = years ? tr("%n year(s)", nullptr, first) : tr("%n month(s)", nullptr, first);
        else
            text = years ? tr("%1 to %n year(s)", nullptr, last).arg(first)
                         : tr("%1 to %n month(s)", nullptr, last).arg(first);
        // The months show where the years begin and end: 24 to 33 years becomes "(288 to 407
        // months)". Only this branch adds them; open ranges, those from birth and those with an
        // included limit ignore withMonths.
        if (years && withMonths)
            text = tr("%1 (%2 to %3 months)").arg(text).arg(range.from).arg(*range.beyond - 1);
    }
    return text;
}

QString AccountText::ageColumnTip(const reports::audit::Form& form, const QString& cellName) {
    const reports::audit::AgeColumn* column = reports::audit::ageColumnOf(form, cellName.toStdString());
    if (!column)
        return {};
    // Those born after the period's last day are named here, since ages() leaves them out of its
    // words.
    QString tip = (column->ages.bornLater
                       ? tr("“%1” counts patients aged %2 on the period's last day, and those born after it.")
                       : tr("“%1” counts patients aged %2 on the period's last day."))
                      .arg(storedText(column->heading).simplified(), ages(column->ages, true));
    if (column->firstVisitsOnly)
        tip += u' ' + tr("Only first visits (kind of service 1 or 2) count in it.");
    return tip;
}

// The sentence on visits read and counted is always there; the others appear only when their count
// or condition calls for them. accountJson() stores the same list as its notes, so a change of
// wording or order shows there too.
QStringList AccountText::sentences(const RunAccount& account) {
    QStringList lines;
    if (const QString note = periodNote(account); !note.isEmpty())
        lines << note;
    // The counts choose the words' number ("1 посета е", "2 посети се"); a practice's counts fit an int.
    auto n = [](std::int64_t count) { return static_cast<int>(count); };
    // The morbidity forms read only the kinds of service 1 and 2, and only the chosen doctor's
    // patients of the chosen settlements.
    lines << (account.morbidity
                  ? tr("%n visits of kind of service 1 or 2 (the only kinds the morbidity forms count) were read for the "
                       "period, the doctor and the settlement; %1 of them added to the form.",
                       nullptr, static_cast<int>(account.visitsRead))
                  : tr("%n visits of every kind of service were read for the period; %1 of them added to the form.",
                       nullptr, static_cast<int>(account.visitsRead)))
                 .arg(account.visitsCounted);
    if (account.notCounted.noDiagnosisGroup > 0)
        lines << tr("%n visits have a diagnosis that is in no row of the form: they count nowhere.", nullptr,
                    n(account.notCounted.noDiagnosisGroup));
    if (account.notCounted.noAgeBand > 0)
        lines << tr("%n visits are of patients in no age band of the form: they count nowhere.", nullptr,
                    n(account.notCounted.noAgeBand));
    // The account may name a document that is none of these forms; then form stays empty and the
    // age sentences are left out.
    const std::optional<reports::audit::Form> form = reports::audit::formOfDocument(account.form);
    if (form)
        ageSentences(*form, lines);
    // Each entry pairs a number of rows with the visits that fell into that many. A visit adds one
    // to the grand total per row, so 5 visits in 3 rows each raise it by 5 * (3 - 1) = 10 above
    // the visits counted.
    for (const auto& [rows, visits] : account.rowsPerVisit) {
        if (rows > 1)
            lines << tr("%n visits have a diagnosis in %1 rows: the grand total is %2 higher than the visits "
                        "counted.",
                        nullptr, n(visits))
                         .arg(rows)
                         .arg(visits * (rows - 1));
    }
    // An empty form compares unequal to any value, so no separate test is needed. By the rule in
    // the sentence, 100 in column 5, 60 in column 11 and 10 in column 13 leave 30 in column 14.
    if (form == reports::audit::Form(reports::visits::VisitsForm::PosetaOrdinacija))
        lines << tr("Columns 10, 12, 13 and 14 do not add up to column 5: column 14 “%1” is column 5 less column 11 "
                    "(the holders of the insurance) and column 13 (farmers), so the family members insured on basis 1 "
                    "count both in column 10 and in column 14.")
                     .arg(storedText("Ostanati"));
    const reports::audit::Warnings& w = account.warnings;
    // The substitute date goes through dayText() to read like the other days. It makes such a
    // patient 124 years old in the middle of 2024, which explains an odd count among the oldest.
    if (w.missingBirthDate > 0)
        lines << tr("%n visits are of patients without a birth date: the forms take them as born on %1.", nullptr,
                    n(w.missingBirthDate))
                     .arg(dayText(std::chrono::year(1899) / std::chrono::December / std::chrono::day(30)));
    // The effect depends on the form: a morbidity form made for one kind of settlement leaves
    // these visits out, while a visits form counts them as urban.
    if (w.noSettlementCode > 0)
        lines << (account.morbidity
                      ? tr("%n visits are of patients without a settlement code: they count only under \"Grad i "
                           "Selo\".",
                           nullptr, n(w.noSettlementCode))
                      : tr("%n visits are of patients without a settlement code: they count as urban.", nullptr,
                           n(w.noSettlementCode)));
    if (w.personalNumberInvalid > 0)
        lines << tr("%n visits are of patients whose personal number is not valid (not 13 digits, a wrong check "
                    "digit or no date in it).",
                    nullptr, n(w.personalNumberInvalid));
    if (w.birthDateMismatch > 0)
        lines << tr("%n visits are of patients whose personal number gives another birth date than the record.",
                    nullptr, n(w.birthDateMismatch));
    // Counted over the whole practice: the doctor and settlement of a visit come from the insured
    // person, whom these visits do not have.
    if (account.visitsWithoutInsuredPerson > 0)
        lines << (account.morbidity
                      ? tr("%n examinations of kind of service 1 or 2 in the period, of any doctor and settlement, have a "
                           "personal number that belongs to no insured person: no form counts them. The data check "
                           "lists them.",
                           nullptr, static_cast<int>(account.visitsWithoutInsuredPerson))
                      : tr("%n examinations in the period, of any doctor and settlement, have a personal number that "
                           "belongs to no insured person: no form counts them. The data check lists them.",
                           nullptr, static_cast<int>(account.visitsWithoutInsuredPerson)));
    return lines;
}

// Keeps the order in which the check lists the problems; a line without problems gives an empty
// text.
QString AccountText::problem(const reports::audit::CheckLine& line) {
    QStringList problems;
    for (const Problem problem : line.problems) {
        switch (problem) {
        case Problem::UnreadableSexDigits: {
            QStringList forms;
            for (const auto form : line.stops)
                // Quoted: a form's title holds commas of its own.
                forms << tr("“%1”").arg(formTitle(form));
            // Commas part the forms and semicolons part the problems, so the list of forms still
            // reads as one problem.
            problems << tr("the sex digits of the personal number cannot be read: stops %1").arg(forms.join(u", "));
            break;
        }
        case Problem::MissingBirthDate: problems << tr("no birth date"); break;
        case Problem::NoSettlementCode: problems << tr("no settlement code"); break;
        case Problem::PersonalNumberInvalid: problems << tr("personal number not valid"); break;
        case Problem::BirthDateMismatch: problems << tr("the personal number gives another birth date"); break;
        case Problem::NoInsuredPerson:
            problems << tr("examination of a personal number that belongs to no insured person: no form counts it");
            break;
        }
    }
    return problems.join(QStringLiteral("; "));
}

QString AccountText::doctor(std::string_view name, std::string_view code) {
    // Simplified before the test, so a name of nothing but spaces counts as missing and the code
    // stands alone, without empty brackets.
    const QString named = databaseName(name).simplified();
    return named.isEmpty() ? databaseCode(code) : QStringLiteral("%1 (%2)").arg(named, databaseCode(code));
}

QString AccountText::doctor(const reports::audit::CheckLine& line) {
    return doctor(line.doctorName, line.registeredDoctor);
}

QString AccountText::unreadableSexDigits(const reports::UnreadableSexDigits& error) {
    const QString number = databaseCode(error.personalNumber());
    // The error may come without a visit. Then the second wording is used, which names neither day
    // nor doctor.
    if (const auto& visit = error.visit()) {
        return tr("The sex digits (10 to 12) of the personal number %1 cannot be read, at the visit of %2 with "
                  "doctor %3. Correct the personal number in the practice's program and make the form again.")
            .arg(number, dayText(visit->day), doctor(visit->doctorName, visit->doctorCode));
    }
    return tr("The sex digits (10 to 12) of the personal number %1 cannot be read. Correct the personal number in "
              "the practice's program and make the form again.")
        .arg(number);
}

} // namespace app::audit
