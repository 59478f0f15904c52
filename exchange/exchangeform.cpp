/*
 * Turns a filled form into the data values both exchange writers share, and works out which
 * identifiers DHIS2 has to read as UIDs. The form's own identifiers come first and a mapping
 * replaces those it gives; then the cell definitions drive the loop, so values follow their order
 * and filled cells without a definition are left out. The schemes are read off the finished
 * identifiers, which is why they are set last.
 */
#include "exchange/exchangeform.h"

#include "exchange/countcells.h"
#include "exchange/exchangeerror.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <map>

namespace exchange {

namespace {

// Both sides of the cell name lookup pass through here, which makes it ignore ASCII case.
std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

QString scheme(bool uid) {
    return uid ? QStringLiteral("UID") : QStringLiteral("CODE");
}

} // namespace

QString IdSchemes::general() const {
    // One kind read by code is enough to make the general scheme CODE.
    return scheme(dataElement && orgUnit && categoryOptionCombo && dataSet);
}

std::vector<std::pair<QString, QString>> IdSchemes::exceptions() const {
    // With data elements and organisation unit as UIDs and the rest as codes, the general scheme
    // is CODE and those two are listed. When all four are UIDs nothing differs and the list is
    // empty.
    const bool all = general() == QLatin1String("UID");
    std::vector<std::pair<QString, QString>> kinds;
    const auto add = [&](const char* name, bool uid) {
        if (uid != all)
            kinds.emplace_back(QLatin1String(name), scheme(uid));
    };
    add("dataElementIdScheme", dataElement);
    add("orgUnitIdScheme", orgUnit);
    add("categoryOptionComboIdScheme", categoryOptionCombo);
    add("dataSetIdScheme", dataSet);
    return kinds;
}

QString IdSchemes::adxImportOptions() const {
    // A general idScheme=UID would make DHIS2 look the ADX categories (sex, ageGroup) up by UID
    // as well: the kinds are named one by one.
    QStringList options;
    const auto add = [&](const char* name, bool uid) {
        if (uid)
            options << QLatin1String(name) + QStringLiteral("=UID");
    };
    add("dataElementIdScheme", dataElement);
    add("orgUnitIdScheme", orgUnit);
    add("categoryOptionComboIdScheme", categoryOptionCombo);
    add("dataSetIdScheme", dataSet);
    return options.isEmpty() ? QStringLiteral("idScheme=CODE") : options.join(u'&');
}

ExchangeForm ExchangeForm::of(const reports::forms::FilledForm& filled, const Mapping* mapping) {
    ExchangeForm form;
    form.dataSet = QString::fromLatin1(reports::forms::formName(filled.form));
    // simplified() reduces a number of blanks alone to an empty text, which the check below then
    // catches.
    form.orgUnit = QString::fromStdString(filled.institution.mb_statistika).simplified();
    form.period = filled.period;
    form.attributeOptionCombo = attributeOptionComboOf(filled.form, filled.settlement, mapping);
    if (mapping && !mapping->dataSet().isEmpty())
        form.dataSet = mapping->dataSet();
    if (mapping && !mapping->orgUnit().isEmpty())
        form.orgUnit = mapping->orgUnit();
    // Tested after the mapping has had its turn, so an institution without a number passes if the
    // mapping names a unit.
    if (form.orgUnit.isEmpty())
        throw ExchangeError(tr("The institution has no statistics number (MB_STATISTIKA of the table PZO) and no "
                               "mapping gives an orgUnit. Enter the number in the practice's program, or give the "
                               "institute's orgUnit in the mapping file."));

    // Holds pointers into the filled form's cells, which outlive this call. Of two names that
    // differ only in case, the later cell wins.
    std::map<std::string, const std::string*> texts;
    for (const reports::CellText& cell : filled.cells)
        texts[lower(cell.name)] = &cell.text;
    for (const CountCellDefinition& definition : countCells(filled.form)) {
        const auto found = texts.find(lower(definition.name));
        if (found == texts.end())
            throw ExchangeError(tr("The form's cell %1 holds no count: make the form again.")
                                    .arg(QString::fromStdString(definition.name)));
        const std::string& text = *found->second;
        DataValue value;
        value.cell = definition.name;
        // A dash skips the parsing and leaves the value at its initial 0.
        if (text != "-") {
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value.value);
            // The whole text must be one number: "12a" stops before the end, an empty text and an
            // overflow report an error, and "-5" parses but is negative. Each of them throws
            // rather than exporting a wrong count.
            if (error != std::errc() || end != text.data() + text.size() || value.value < 0)
                throw ExchangeError(tr("The form's cell %1 holds '%2', not a count: make the form again.")
                                        .arg(QString::fromStdString(definition.name), QString::fromStdString(text)));
        }
        if (!definition.sex.empty())
            value.attributes.emplace_back(QStringLiteral("sex"), QString::fromLatin1(definition.sex));
        if (!definition.ageGroup.isEmpty())
            value.attributes.emplace_back(QStringLiteral("ageGroup"), definition.ageGroup);
        if (!definition.settlement.empty())
            value.attributes.emplace_back(QStringLiteral("settlement"), QString::fromLatin1(definition.settlement));
        const CellIdentity identity = identityOf(definition, mapping);
        value.dataElement = identity.dataElement;
        value.categoryOptionCombo = identity.categoryOptionCombo;
        value.comboMapped = identity.comboMapped;
        form.values.push_back(std::move(value));
    }

    // The mapping has made sure that each kind is all UIDs or all codes; the first value says
    // which.
    form.schemes.dataElement = !form.values.empty() && isDhis2Uid(form.values.front().dataElement);
    // The attribute option combination is not looked at here; it shares this scheme, so it has to
    // be of the same kind as the values' combinations. A form without values counts as using
    // codes.
    form.schemes.categoryOptionCombo = !form.values.empty() && isDhis2Uid(form.values.front().categoryOptionCombo);
    form.schemes.orgUnit = isDhis2Uid(form.orgUnit);
    form.schemes.dataSet = isDhis2Uid(form.dataSet);
    return form;
}

} // namespace exchange
