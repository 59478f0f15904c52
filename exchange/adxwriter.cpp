/*
 * Streams an exchange form as ADX XML to a device: the period is resolved first, then the root,
 * its group and one empty element per count follow in document order. Attributes attach to the
 * element opened last, so the group's must precede the first value. A write error can leave part
 * of a document on the device.
 */
#include "exchange/adxwriter.h"

#include "exchange/exchangeperiod.h"

#include <QCoreApplication>
#include <QXmlStreamWriter>

namespace exchange {

namespace {

// A time with its offset from UTC written out, as xs:dateTime wants it to be unambiguous.
QString isoDateTime(const QDateTime& time) {
    // Qt::ISODate prints no offset for a local time, but does for one with a fixed offset, hence
    // the conversion; the instant stays the same.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

} // namespace

reportdoc::WriteResult writeAdx(const ExchangeForm& form, const Provenance& provenance, QIODevice& out) {
    // Checked before the writer exists, so a refused period leaves the device untouched.
    const std::optional<ExactPeriod> period = exactPeriod(form.period);
    if (!period)
        return reportdoc::WriteResult::failure(periodRefusal(form.period));
    const QString ns = QLatin1String(AdxNamespace);
    const QString own = QLatin1String(ProvenanceNamespace);
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // Namespaces declared before a start element go onto the next one, so both land on the root.
    xml.writeDefaultNamespace(ns);
    xml.writeNamespace(own, QStringLiteral("izv"));
    xml.writeStartElement(ns, QStringLiteral("adx"));
    xml.writeAttribute(QStringLiteral("exported"), isoDateTime(provenance.exported));
    xml.writeStartElement(ns, QStringLiteral("group"));
    xml.writeAttribute(QStringLiteral("orgUnit"), form.orgUnit);
    xml.writeAttribute(QStringLiteral("period"), period->adx);
    xml.writeAttribute(QStringLiteral("dataSet"), form.dataSet);
    if (!form.attributeOptionCombo.isEmpty())
        xml.writeAttribute(QStringLiteral("attributeOptionCombo"), form.attributeOptionCombo);
    xml.writeAttribute(QStringLiteral("completeDate"), provenance.exported.date().toString(Qt::ISODate));
    xml.writeAttribute(own, QStringLiteral("programVersion"), provenance.programVersion);
    xml.writeAttribute(own, QStringLiteral("importOptions"), form.schemes.adxImportOptions());
    if (provenance.registerRecord)
        xml.writeAttribute(own, QStringLiteral("registerRecord"), QString::number(*provenance.registerRecord));
    for (const DataValue& value : form.values) {
        xml.writeEmptyElement(ns, QStringLiteral("dataValue"));
        xml.writeAttribute(QStringLiteral("dataElement"), value.dataElement);
        // A mapped combination takes the place of the disaggregation attributes; a value carries
        // one or the other.
        if (value.comboMapped) {
            xml.writeAttribute(QStringLiteral("categoryOptionCombo"), value.categoryOptionCombo);
        } else {
            for (const auto& [name, text] : value.attributes)
                xml.writeAttribute(name, text);
        }
        xml.writeAttribute(QStringLiteral("value"), QString::number(value.value));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // The writer keeps its error state and ignores later writes, so one check at the end covers
    // the whole document.
    if (xml.hasError())
        return reportdoc::WriteResult::failure(
            QCoreApplication::translate("exchange::Adx", "The ADX document could not be written: %1")
                .arg(out.errorString()));
    return {};
}

} // namespace exchange
