#pragma once

#include "reports/audit/celldrill.h"
#include "reports/audit/periodcheck.h"
#include "reports/audit/runaccount.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QJsonObject>
#include <QString>

namespace app::audit {

// The account of a run as a JSON object: form (as the batch program names it), from, to (ISO
// days), doctor ({"code", "name"}, or "all"), settlement (morbidity forms: "grad", "selo",
// "gradselo"), visits_read, visits_counted, not_counted {no_diagnosis_group, no_age_band},
// rows_per_visit {"1": n, ...} and codes_in_no_group [{category, subdivision, visits}] (morbidity
// forms), warnings {missing_birth_date, no_settlement_code, personal_number_invalid,
// birth_date_mismatch}, visits_without_insured_person and notes (the account's sentences in the
// user's language).
QJsonObject accountJson(const reports::audit::RunAccount& account, const QString& formName);

// The lines behind a count cell as CSV, as the window writes the same list (visitlists.h), one
// line per addition after the header line, written as they come (in pieces; finish writes the rest).
class AdditionsCsv {
public:
    // Writes the header line.
    AdditionsCsv(QIODevice& device, bool morbidity);
    void add(const reports::audit::Addition& addition);
    // Writes what is still held back; false when the device refused a write (then the file is not
    // whole).
    bool finish();

private:
    void write(const QByteArray& bytes);
    QIODevice& m_device;
    bool m_morbidity;
    bool m_ok = true;
    QByteArray m_pending;
};

// The data check's lines as CSV, as the window writes them. False when the device refused a write.
bool writeCheckCsv(QIODevice& device, const reports::audit::PeriodCheck& check);

} // namespace app::audit
