#pragma once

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

    // One sentence per number of the account that a reader of the form would not guess, in the
    // order: what was read and counted, what was left out and why, what counts more than once,
    // the doubtful records and the visits no statement gives.
    static QStringList sentences(const reports::audit::RunAccount& account);

    // The problems of a check line, a few words each, separated by "; ".
    static QString problem(const reports::audit::CheckLine& line);

    // A run stopped on a personal number whose sex digits do not read: the number, the visit and
    // what to do, in two sentences.
    static QString unreadableSexDigits(const reports::UnreadableSexDigits& error);
};

// A stored 8-bit text of the practice's database (names) through the letters of the MAC C faces.
QString storedText(std::string_view stored);

} // namespace app::audit
