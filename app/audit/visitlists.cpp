#include "app/audit/visitlists.h"

#include "app/audit/accounttext.h"

#include <QDate>

namespace app::audit {

namespace {

QString latin(const std::string& text) { return QString::fromLatin1(text); }

QDate date(std::chrono::year_month_day day) {
    return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                 static_cast<int>(static_cast<unsigned>(day.day())));
}

QString field(const QVariant& value) {
    QString text = value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate) : value.toString();
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        text = u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return text;
}

} // namespace

QStringList VisitLists::additionHeaders(bool morbidity) {
    QStringList headers = {tr("Visit date"),        tr("Personal number"), tr("Patient"),
                           tr("Registered doctor"), tr("Settlement"),      tr("Birth date"),
                           tr("Diagnosis"),         tr("Subdivision"),     tr("Kind of service")};
    if (morbidity)
        headers << tr("Row of the form");
    return headers;
}

QVariantList VisitLists::additionRow(const reports::audit::Addition& a, bool morbidity) {
    QVariantList row = {date(a.visitDay),
                        latin(a.personalNumber),
                        storedText(a.name),
                        latin(a.registeredDoctor),
                        a.settlement ? QVariant(*a.settlement) : QVariant(),
                        a.birthDay ? QVariant(date(*a.birthDay)) : QVariant(),
                        latin(a.category),
                        latin(a.subdivision),
                        latin(a.kind)};
    if (morbidity)
        row << a.row;
    return row;
}

QStringList VisitLists::checkHeaders() {
    return {tr("Problem"),           tr("First visit"), tr("Personal number"), tr("Patient"),
            tr("Registered doctor"), tr("Diagnosis"),   tr("Visits")};
}

QVariantList VisitLists::checkRow(const reports::audit::CheckLine& line) {
    return {AccountText::problem(line),
            date(line.visitDay),
            latin(line.personalNumber),
            storedText(line.name),
            latin(line.registeredDoctor),
            (latin(line.category) + u' ' + latin(line.subdivision)).trimmed(),
            static_cast<qlonglong>(line.visits)};
}

QByteArray csvLine(const QVariantList& values) {
    QStringList fields;
    fields.reserve(values.size());
    for (const QVariant& v : values)
        fields << field(v);
    return fields.join(u';').toUtf8() + "\r\n";
}

QByteArray csvStart(const QStringList& headers) {
    QVariantList values;
    for (const QString& h : headers)
        values << h;
    return "\xEF\xBB\xBF" + csvLine(values);
}

reportdoc::WriteResult writeVisitCsv(const VisitTable& table, QIODevice& out) {
    QByteArray bytes = csvStart(table.headers);
    for (const QVariantList& row : table.rows)
        bytes += csvLine(row);
    if (out.write(bytes) != bytes.size())
        return reportdoc::WriteResult::failure(out.errorString());
    return {};
}

} // namespace app::audit
