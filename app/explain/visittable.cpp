/*
 * Turns a visit table into semicolon-separated UTF-8 text, headers first, and hands it to the
 * device in one write.
 */
#include "app/explain/visittable.h"

#include <QDate>

namespace app::explain {

namespace {

QString field(const QVariant& value) {
    QString text = value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate) : value.toString();
    // Quotes inside a quoted field are doubled: a;"b" becomes "a;""b""".
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        text = u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return text;
}

QByteArray line(const QVariantList& values) {
    QStringList fields;
    fields.reserve(values.size());
    for (const QVariant& v : values)
        fields << field(v);
    return fields.join(u';').toUtf8() + "\r\n";
}

} // namespace

reportdoc::WriteResult writeVisitCsv(const VisitTable& table, QIODevice& out) {
    QVariantList headers;
    for (const QString& h : table.headers)
        headers << h;
    // The three leading bytes are the UTF-8 byte order mark, written once.
    QByteArray bytes = "\xEF\xBB\xBF" + line(headers);
    for (const QVariantList& row : table.rows)
        bytes += line(row);
    // A short write fails as well as the -1 of an error.
    if (out.write(bytes) != bytes.size())
        return reportdoc::WriteResult::failure(out.errorString());
    return {};
}

} // namespace app::explain
