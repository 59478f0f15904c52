/*
 * Writes the results of a run for use outside the window: the account as a JSON object, and the
 * additions behind a cell and the data check as CSV. AdditionsCsv sends its header to the device
 * at once, collects lines in m_pending and passes them on in large pieces. finish() must follow
 * the last add(), or the lines still held are lost, and its result covers every write since the
 * header. Headers, lines and sentences come from the helpers in VisitLists and AccountText.
 */
#include "app/audit/auditfiles.h"

#include "app/audit/accounttext.h"
#include "app/audit/visitlists.h"
#include "data/query.h"

#include <QJsonArray>

namespace app::audit {

namespace {

// Lines are written in pieces of about this many bytes, not a line at a time.
constexpr qsizetype PieceSize = 64 * 1024;

QString iso(std::chrono::year_month_day day) { return QString::fromStdString(data::isoDate(day)); }

// These words are values for programs to read, so they are not translated.
QString settlementName(data::Settlement settlement) {
    switch (settlement) {
    case data::Settlement::Grad: return QStringLiteral("grad");
    case data::Settlement::Selo: return QStringLiteral("selo");
    case data::Settlement::GradSelo: return QStringLiteral("gradselo");
    }
    return {};
}

} // namespace

// Keys stay the same in every language; only the notes follow the user's. The casts to qint64 pick
// the whole-number constructor of QJsonValue, which a count of type long would leave ambiguous.
QJsonObject accountJson(const reports::audit::RunAccount& account, const QString& formName) {
    QJsonObject o;
    o[QStringLiteral("form")] = formName;
    o[QStringLiteral("from")] = iso(account.period.from);
    o[QStringLiteral("to")] = iso(account.period.to);
    if (account.morbidity) {
        // The value changes type: an object for one doctor, the plain string "all" otherwise. A
        // reader must test for both.
        if (account.doctor) {
            QJsonObject doctor;
            doctor[QStringLiteral("code")] = databaseCode(account.doctor->lekar_s);
            doctor[QStringLiteral("name")] = databaseName(account.doctor->ime);
            o[QStringLiteral("doctor")] = doctor;
        } else {
            o[QStringLiteral("doctor")] = QStringLiteral("all");
        }
        o[QStringLiteral("settlement")] = settlementName(account.settlement);
    }
    o[QStringLiteral("visits_read")] = static_cast<qint64>(account.visitsRead);
    o[QStringLiteral("visits_counted")] = static_cast<qint64>(account.visitsCounted);
    QJsonObject notCounted;
    // Left out for a visits form, and not written as 0, which would suggest that diagnoses had
    // been looked at.
    if (account.morbidity)
        notCounted[QStringLiteral("no_diagnosis_group")] = static_cast<qint64>(account.notCounted.noDiagnosisGroup);
    notCounted[QStringLiteral("no_age_band")] = static_cast<qint64>(account.notCounted.noAgeBand);
    o[QStringLiteral("not_counted")] = notCounted;
    if (account.morbidity) {
        QJsonObject rows;
        // JSON keys are strings, and QJsonObject sorts them as such: "10" comes before "2".
        for (const auto& [n, visits] : account.rowsPerVisit)
            rows[QString::number(n)] = static_cast<qint64>(visits);
        o[QStringLiteral("rows_per_visit")] = rows;
        QJsonArray codes;
        for (const reports::audit::UncountedCode& code : account.codesInNoGroup) {
            QJsonObject c;
            c[QStringLiteral("category")] = databaseCode(code.category);
            if (code.subdivision)
                c[QStringLiteral("subdivision")] = databaseCode(*code.subdivision);
            c[QStringLiteral("visits")] = static_cast<qint64>(code.visits);
            codes.append(c);
        }
        o[QStringLiteral("codes_in_no_group")] = codes;
    }
    QJsonObject warnings;
    warnings[QStringLiteral("missing_birth_date")] = static_cast<qint64>(account.warnings.missingBirthDate);
    warnings[QStringLiteral("no_settlement_code")] = static_cast<qint64>(account.warnings.noSettlementCode);
    warnings[QStringLiteral("personal_number_invalid")] = static_cast<qint64>(account.warnings.personalNumberInvalid);
    warnings[QStringLiteral("birth_date_mismatch")] = static_cast<qint64>(account.warnings.birthDateMismatch);
    o[QStringLiteral("warnings")] = warnings;
    o[QStringLiteral("visits_without_insured_person")] = static_cast<qint64>(account.visitsWithoutInsuredPerson);
    o[QStringLiteral("notes")] = QJsonArray::fromStringList(AccountText::sentences(account));
    return o;
}

AdditionsCsv::AdditionsCsv(QIODevice& device, bool morbidity) : m_device(device), m_morbidity(morbidity) {
    write(csvStart(VisitLists::additionHeaders(morbidity)));
    // One buffer for every piece: a cell of a million lines makes and frees none.
    m_pending.reserve(PieceSize + 1024);
}

void AdditionsCsv::add(const reports::audit::Addition& a) {
    appendAdditionCsvLine(m_pending, a, m_morbidity);
    // Tested after the line is added, so a piece ends with a whole line and may pass the limit:
    // 65,500 bytes held and a line of 80 go out as 65,580. The extra 1024 reserved leave room for
    // that.
    if (m_pending.size() >= PieceSize) {
        write(m_pending);
        m_pending.resize(0); // keeps the buffer
    }
}

// Clearing the buffer means a second call writes no line twice.
bool AdditionsCsv::finish() {
    write(m_pending);
    m_pending.clear();
    return m_ok;
}

// A short write or an error (-1) differs from the size and clears m_ok for good. Later pieces are
// then skipped, so the output stops at the failure and does not go on after a gap.
void AdditionsCsv::write(const QByteArray& bytes) {
    if (m_ok)
        m_ok = m_device.write(bytes) == bytes.size();
}

bool writeCheckCsv(QIODevice& device, const reports::audit::PeriodCheck& check) {
    const CompactList list = VisitLists::checkList(check);
    return writeVisitCsv(list, list.allRows(), device).ok;
}

} // namespace app::audit
