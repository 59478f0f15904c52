#include "exchange/dhis2writer.h"

#include "exchange/exchangeperiod.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace exchange {

QString Dhis2::periodRefusal(const data::Period& period) {
    if (dhis2Period(period))
        return {};
    const data::Period nearest = nearestCalendarPeriod(period);
    return tr("DHIS2 takes only a calendar month, quarter or year, and %1 to %2 is none of them. The nearest is %3 "
              "(%4 to %5): make the form for that period, or export it as ADX, which takes any period.")
        .arg(QString::fromStdString(data::isoDate(period.from)), QString::fromStdString(data::isoDate(period.to)),
             *dhis2Period(nearest), QString::fromStdString(data::isoDate(nearest.from)),
             QString::fromStdString(data::isoDate(nearest.to)));
}

reportdoc::WriteResult Dhis2::write(const ExchangeForm& form, const Provenance& provenance, QIODevice& out) {
    const std::optional<QString> period = dhis2Period(form.period);
    if (!period)
        return reportdoc::WriteResult::failure(periodRefusal(form.period));
    QJsonArray values;
    for (const DataValue& value : form.values)
        values.append(QJsonObject{{QStringLiteral("dataElement"), value.dataElement},
                                  {QStringLiteral("categoryOptionCombo"), value.categoryOptionCombo},
                                  {QStringLiteral("value"), QString::number(value.value)}});
    QJsonObject set{{QStringLiteral("dataSet"), form.dataSet},
                    {QStringLiteral("completeDate"), provenance.exported.date().toString(Qt::ISODate)},
                    {QStringLiteral("period"), *period},
                    {QStringLiteral("orgUnit"), form.orgUnit},
                    {QStringLiteral("dataValues"), values}};
    // The whole practice's form goes to the institute's default; one settlement's is told apart.
    if (!form.settlement.isEmpty() && form.settlement != QLatin1String("gradselo"))
        set.insert(QStringLiteral("attributeOptionCombo"), form.settlement);
    QJsonObject own{{QStringLiteral("programVersion"), provenance.programVersion},
                    {QStringLiteral("exported"),
                     provenance.exported.toOffsetFromUtc(provenance.exported.offsetFromUtc()).toString(Qt::ISODate)}};
    if (provenance.registerRecord)
        own.insert(QStringLiteral("registerRecord"), static_cast<qint64>(*provenance.registerRecord));
    set.insert(QStringLiteral("izvestai"), own);
    const QByteArray json = QJsonDocument(set).toJson();
    if (out.write(json) != json.size())
        return reportdoc::WriteResult::failure(tr("The DHIS2 file could not be written: %1").arg(out.errorString()));
    return {};
}

} // namespace exchange
