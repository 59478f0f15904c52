#include "app/audit/auditfiles.h"

#include "app/audit/accounttext.h"
#include "data/query.h"

#include <QJsonArray>

namespace app::audit {

namespace {

QString iso(std::chrono::year_month_day day) { return QString::fromStdString(data::isoDate(day)); }

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString settlementName(data::Settlement settlement) {
    switch (settlement) {
    case data::Settlement::Grad: return QStringLiteral("grad");
    case data::Settlement::Selo: return QStringLiteral("selo");
    case data::Settlement::GradSelo: return QStringLiteral("gradselo");
    }
    return {};
}

} // namespace

QJsonObject accountJson(const reports::audit::RunAccount& account, const QString& formName) {
    QJsonObject o;
    o[QStringLiteral("form")] = formName;
    o[QStringLiteral("from")] = iso(account.period.from);
    o[QStringLiteral("to")] = iso(account.period.to);
    if (account.morbidity) {
        if (account.doctor) {
            QJsonObject doctor;
            doctor[QStringLiteral("code")] = latin1(account.doctor->lekar_s);
            doctor[QStringLiteral("name")] = storedText(account.doctor->ime);
            o[QStringLiteral("doctor")] = doctor;
        } else {
            o[QStringLiteral("doctor")] = QStringLiteral("all");
        }
        o[QStringLiteral("settlement")] = settlementName(account.settlement);
    }
    o[QStringLiteral("visits_read")] = static_cast<qint64>(account.visitsRead);
    o[QStringLiteral("visits_counted")] = static_cast<qint64>(account.visitsCounted);
    QJsonObject notCounted;
    if (account.morbidity)
        notCounted[QStringLiteral("no_diagnosis_group")] = static_cast<qint64>(account.notCounted.noDiagnosisGroup);
    notCounted[QStringLiteral("no_age_band")] = static_cast<qint64>(account.notCounted.noAgeBand);
    o[QStringLiteral("not_counted")] = notCounted;
    if (account.morbidity) {
        QJsonObject rows;
        for (const auto& [n, visits] : account.rowsPerVisit)
            rows[QString::number(n)] = static_cast<qint64>(visits);
        o[QStringLiteral("rows_per_visit")] = rows;
        QJsonArray codes;
        for (const reports::audit::UncountedCode& code : account.codesInNoGroup) {
            QJsonObject c;
            c[QStringLiteral("category")] = latin1(code.category);
            if (code.subdivision)
                c[QStringLiteral("subdivision")] = latin1(*code.subdivision);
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

QByteArray csvLine(const QStringList& fields) {
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        const QByteArray field = fields[i].toUtf8();
        if (field.contains(',') || field.contains('"') || field.contains('\n') || field.contains('\r')) {
            QByteArray quoted = field;
            quoted.replace("\"", "\"\"");
            line += '"' + quoted + '"';
        } else {
            line += field;
        }
    }
    return line + "\r\n";
}

AdditionsCsv::AdditionsCsv(QIODevice& device) : m_device(device) {
    const QByteArray header =
        csvLine({tr("visit date"), tr("personal number"), tr("name"), tr("registered doctor"), tr("settlement code"),
                 tr("birth date"), tr("diagnosis"), tr("subdivision"), tr("kind of service"), tr("form row")});
    m_ok = m_device.write(header) == header.size();
}

void AdditionsCsv::add(const reports::audit::Addition& a) {
    const QByteArray line = csvLine({iso(a.visitDay), latin1(a.personalNumber), storedText(a.name),
                                     latin1(a.registeredDoctor),
                                     a.settlement ? QString::number(*a.settlement) : QString(),
                                     a.birthDay ? iso(*a.birthDay) : QString(), latin1(a.category),
                                     latin1(a.subdivision), latin1(a.kind),
                                     a.row > 0 ? QString::number(a.row) : QString()});
    if (m_ok)
        m_ok = m_device.write(line) == line.size();
}

bool writeCheckCsv(QIODevice& device, const reports::audit::PeriodCheck& check) {
    QByteArray text = csvLine({AdditionsCsv::tr("visit date"), AdditionsCsv::tr("personal number"),
                               AdditionsCsv::tr("name"), AdditionsCsv::tr("registered doctor"),
                               AdditionsCsv::tr("diagnosis"), AdditionsCsv::tr("subdivision"),
                               AdditionsCsv::tr("visits"), AdditionsCsv::tr("problem")});
    for (const reports::audit::CheckLine& line : check.lines)
        text += csvLine({iso(line.visitDay), latin1(line.personalNumber), storedText(line.name),
                         latin1(line.registeredDoctor), latin1(line.category), latin1(line.subdivision),
                         QString::number(line.visits), AccountText::problem(line)});
    return device.write(text) == text.size();
}

} // namespace app::audit
