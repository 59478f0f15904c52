#include "app/audit/accounttext.h"

#include "app/formtitles.h"
#include "app/shared/dates.h"
#include "app/shared/utf8.h"
#include "reportdoc/macctext.h"

namespace app::audit {

using reports::audit::PeriodNote;
using reports::audit::Problem;
using reports::audit::RunAccount;

QString storedText(std::string_view stored) {
    QString text;
    text.reserve(static_cast<qsizetype>(stored.size()));
    for (char c : stored)
        text += QChar(reportdoc::macCToUnicode(static_cast<unsigned char>(c)));
    return text;
}

void appendDatabaseName(std::string& out, std::string_view utf8) {
    // Every byte of a multi-byte UTF-8 character is above 127: only single ASCII characters map.
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) < 0x80)
            appendUtf8(out, reportdoc::macCToUnicode(static_cast<unsigned char>(c)));
        else
            out += c;
    }
}

QString databaseName(std::string_view utf8) {
    std::string text;
    appendDatabaseName(text, utf8);
    return QString::fromStdString(text);
}

QString databaseCode(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

namespace {

QString noteText(PeriodNote note, const std::optional<std::chrono::year_month_day>& firstVisit,
                 const std::optional<std::chrono::year_month_day>& lastVisit) {
    switch (note) {
    case PeriodNote::None: return {};
    case PeriodNote::StartsAfterEnd: return AccountText::tr("The period starts after it ends.");
    case PeriodNote::NoVisits:
        if (firstVisit && lastVisit)
            return AccountText::tr("No visits in the period; the practice's visits run from %1 to %2.")
                .arg(dayText(*firstVisit), dayText(*lastVisit));
        return AccountText::tr("No visits in the period; the practice has no visits at all.");
    }
    return {};
}

} // namespace

QString AccountText::periodNote(const RunAccount& account) {
    return noteText(account.note, account.firstVisit, account.lastVisit);
}

QString AccountText::periodNote(const reports::audit::PeriodFacts& facts) {
    return noteText(facts.note, facts.firstVisit, facts.lastVisit);
}

QString AccountText::reversedPeriod(const QString& from, const QString& to) {
    return tr("The period %1 to %2 runs backwards: its first day comes after its last. Correct the dates.")
        .arg(from, to);
}

QString AccountText::periodEndsAfterToday(const QString& to, const QString& today) {
    return tr("The period ends on %1, after today (%2): visits of its last days may still be entered.")
        .arg(to, today);
}

QStringList AccountText::sentences(const RunAccount& account) {
    QStringList lines;
    if (const QString note = periodNote(account); !note.isEmpty())
        lines << note;
    lines << tr("%1 visits were read for the period and the choices; %2 of them added to the form.")
                 .arg(account.visitsRead)
                 .arg(account.visitsCounted);
    if (account.notCounted.noDiagnosisGroup > 0)
        lines << tr("%1 visits have a diagnosis that is in no row of the form: they count nowhere.")
                     .arg(account.notCounted.noDiagnosisGroup);
    if (account.notCounted.noAgeBand > 0)
        lines << tr("%1 visits are of patients in no age band of the form: they count nowhere.")
                     .arg(account.notCounted.noAgeBand);
    for (const auto& [rows, visits] : account.rowsPerVisit) {
        if (rows > 1)
            lines << tr("%1 visits have a diagnosis in %2 rows: the grand total is %3 higher than the visits "
                        "counted.")
                         .arg(visits)
                         .arg(rows)
                         .arg(visits * (rows - 1));
    }
    const reports::audit::Warnings& w = account.warnings;
    if (w.missingBirthDate > 0)
        lines << tr("%1 visits are of patients without a birth date: the forms take them as born on %2.")
                     .arg(w.missingBirthDate)
                     .arg(dayText(std::chrono::year(1899) / std::chrono::December / std::chrono::day(30)));
    if (w.noSettlementCode > 0)
        lines << (account.morbidity
                      ? tr("%1 visits are of patients without a settlement code: they count only under \"Grad i "
                           "Selo\".")
                      : tr("%1 visits are of patients without a settlement code: they count as urban."))
                     .arg(w.noSettlementCode);
    if (w.personalNumberInvalid > 0)
        lines << tr("%1 visits are of patients whose personal number is not valid (not 13 digits, a wrong check "
                    "digit or no date in it).")
                     .arg(w.personalNumberInvalid);
    if (w.birthDateMismatch > 0)
        lines << tr("%1 visits are of patients whose personal number gives another birth date than the record.")
                     .arg(w.birthDateMismatch);
    if (account.visitsWithoutInsuredPerson > 0)
        lines << tr("%1 visits of the period have a personal number of no insured person: no form counts them.")
                     .arg(account.visitsWithoutInsuredPerson);
    return lines;
}

QString AccountText::problem(const reports::audit::CheckLine& line) {
    QStringList problems;
    for (const Problem problem : line.problems) {
        switch (problem) {
        case Problem::UnreadableSexDigits: {
            QStringList forms;
            for (const auto form : line.stops)
                // Quoted: a form's title holds commas of its own.
                forms << tr("“%1”").arg(formTitle(form));
            problems << tr("the sex digits of the personal number cannot be read: stops %1").arg(forms.join(u", "));
            break;
        }
        case Problem::MissingBirthDate: problems << tr("no birth date"); break;
        case Problem::NoSettlementCode: problems << tr("no settlement code"); break;
        case Problem::PersonalNumberInvalid: problems << tr("personal number not valid"); break;
        case Problem::BirthDateMismatch: problems << tr("the personal number gives another birth date"); break;
        }
    }
    return problems.join(QStringLiteral("; "));
}

QString AccountText::unreadableSexDigits(const reports::UnreadableSexDigits& error) {
    const QString number = databaseCode(error.personalNumber());
    if (const auto& visit = error.visit()) {
        const QString doctor = visit->doctorName.empty()
                                   ? databaseCode(visit->doctorCode)
                                   : QStringLiteral("%1 (%2)").arg(databaseName(visit->doctorName),
                                                                   databaseCode(visit->doctorCode));
        return tr("The sex digits (10 to 12) of the personal number %1 cannot be read, at the visit of %2 with "
                  "doctor %3. Correct the personal number in the practice's program and make the form again.")
            .arg(number, dayText(visit->day), doctor);
    }
    return tr("The sex digits (10 to 12) of the personal number %1 cannot be read. Correct the personal number in "
              "the practice's program and make the form again.")
        .arg(number);
}

} // namespace app::audit
