/*
 * Builds a form as a DHIS2 data value set in memory and hands it to the device in a single write.
 * The period is resolved first, so a refusal writes nothing. QJsonObject keeps its keys sorted, so
 * the order of the insertions does not shape the file.
 */
#include "exchange/dhis2writer.h"

#include "exchange/exchangeperiod.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace exchange {

reportdoc::WriteResult Dhis2::write(const ExchangeForm& form, const Provenance& provenance, QIODevice& out) {
    const std::optional<ExactPeriod> period = exactPeriod(form.period);
    if (!period)
        return reportdoc::WriteResult::failure(periodRefusal(form.period));
    QJsonArray values;
    // The category option combination is written whether it was mapped or made from the cell's
    // disaggregation.
    for (const DataValue& value : form.values)
        values.append(QJsonObject{{QStringLiteral("dataElement"), value.dataElement},
                                  {QStringLiteral("categoryOptionCombo"), value.categoryOptionCombo},
                                  {QStringLiteral("value"), QString::number(value.value)}});
    QJsonObject set{{QStringLiteral("idScheme"), form.schemes.general()},
                    {QStringLiteral("dataSet"), form.dataSet},
                    {QStringLiteral("completeDate"), provenance.exported.date().toString(Qt::ISODate)},
                    {QStringLiteral("period"), period->dhis2},
                    {QStringLiteral("orgUnit"), form.orgUnit},
                    {QStringLiteral("dataValues"), values}};
    // Kinds that follow the general scheme are left out; a form with one scheme throughout adds
    // nothing here.
    for (const auto& [name, scheme] : form.schemes.exceptions())
        set.insert(name, scheme);
    if (!form.attributeOptionCombo.isEmpty())
        set.insert(QStringLiteral("attributeOptionCombo"), form.attributeOptionCombo);
    QJsonObject own{{QStringLiteral("programVersion"), provenance.programVersion},
                    {QStringLiteral("exported"),
                     provenance.exported.toOffsetFromUtc(provenance.exported.offsetFromUtc()).toString(Qt::ISODate)}};
    // The key is absent for an unrecorded form. The cast settles which QJsonValue constructor is
    // meant where std::int64_t is not qint64 itself.
    if (provenance.registerRecord)
        own.insert(QStringLiteral("registerRecord"), static_cast<qint64>(*provenance.registerRecord));
    set.insert(QStringLiteral("izvestai"), own);
    const QByteArray json = QJsonDocument(set).toJson();
    // A failed write returns -1 and a partial one a smaller count; both differ from the size.
    if (out.write(json) != json.size())
        return reportdoc::WriteResult::failure(tr("The DHIS2 file could not be written: %1").arg(out.errorString()));
    return {};
}

} // namespace exchange
