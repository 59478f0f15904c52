#pragma once

#include "reports/audit/accounting.h"
#include "reports/audit/agecolumns.h"
#include "reports/audit/periodcheck.h"
#include "reports/audit/runaccount.h"
#include "reports/unreadablesex.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace app::audit {

// The user's words for the account of a run, the data check and the error that stops a run.
class AccountText {
    Q_DECLARE_TR_FUNCTIONS(app::audit::AccountText)

public:
    // The sentence that says why the form is empty ("the period starts after it ends"); empty when
    // there is nothing to say.
    static QString periodNote(const reports::audit::RunAccount& account);
    static QString periodNote(const reports::audit::PeriodFacts& facts);

    // A period whose first day comes after its last, named by its days as the user wrote them.
    static QString reversedPeriod(const QString& from, const QString& to);
    // A period that ends after today: visits of its last days may still be entered.
    static QString periodEndsAfterToday(const QString& to, const QString& today);

    // One sentence per number of the account that a reader of the form would not guess, in the
    // order: what was read and counted, what was left out and why, what counts more than once,
    // the doubtful records and the visits no statement gives.
    static QStringList sentences(const reports::audit::RunAccount& account);

    // The problems of a check line, a few words each, separated by "; ".
    static QString problem(const reports::audit::CheckLine& line);
    // A doctor by name and code ("Петровска Марија (000101)"), the code alone without a name.
    static QString doctor(std::string_view name, std::string_view code);
    // The doctor of a check line.
    static QString doctor(const reports::audit::CheckLine& line);

    // An age range in words: full years where its limits are whole years ("24 to 33 years"),
    // months otherwise ("2 to 4 months"); withMonths adds the months of a range in years. Those
    // born after the period's last day are the caller's to name.
    static QString ages(const reports::audit::AgeRange& range, bool withMonths = false);
    // What an age column headed by this cell of the form counts ("“25-34 г.” counts patients aged
    // 24 to 33 years ..."); empty for any other cell.
    static QString ageColumnTip(const reports::audit::Form& form, const QString& cellName);

    // A run stopped on a personal number whose sex digits do not read: the number, the visit and
    // what to do, in two sentences.
    static QString unreadableSexDigits(const reports::UnreadableSexDigits& error);
};

// A stored 8-bit text of a form (a caption, a heading) through the letters of the MAC C faces.
QString storedText(std::string_view stored);

// A name from the practice's database (UTF-8, as the data layer decodes it) as the forms print it:
// Cyrillic as itself, and a name kept in Latin letters (the MAC C way of storing Cyrillic) through
// the letters of the MAC C faces.
QString databaseName(std::string_view utf8);
// The UTF-8 form of databaseName(), appended to out.
void appendDatabaseName(std::string& out, std::string_view utf8);

// A code from the practice's database (personal number, doctor's code, diagnosis) as stored.
QString databaseCode(std::string_view utf8);

} // namespace app::audit
