#include "exchange/exchangeform.h"

#include "exchange/countcells.h"
#include "exchange/exchangeerror.h"

#include <QStringList>

#include <charconv>
#include <map>

namespace exchange {

namespace {

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

ExchangeForm ExchangeForm::of(const reports::forms::FilledForm& filled, const Mapping* mapping) {
    ExchangeForm form;
    form.dataSet = QString::fromLatin1(reports::forms::formName(filled.form));
    form.orgUnit = QString::fromStdString(filled.institution.mb_statistika).simplified();
    form.period = filled.period;
    const bool morbidity = std::holds_alternative<reports::morbidity::MorbidityForm>(filled.form);
    if (morbidity)
        form.settlement = QString::fromStdString(settlementCode(filled.settlement));
    if (mapping && !mapping->dataSet().isEmpty())
        form.dataSet = mapping->dataSet();
    if (mapping && !mapping->orgUnit().isEmpty())
        form.orgUnit = mapping->orgUnit();
    if (form.orgUnit.isEmpty())
        throw ExchangeError(tr("The institution has no statistics number (MB_STATISTIKA of the table PZO) and no "
                               "mapping gives an orgUnit. Enter the number in the practice's program, or give the "
                               "institute's orgUnit in the mapping file."));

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
        if (text != "-") {
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value.value);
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
        else if (morbidity)
            value.attributes.emplace_back(QStringLiteral("settlement"), form.settlement);
        value.dataElement = QString::fromLatin1(definition.element);
        value.categoryOptionCombo = defaultCategoryOptionCombo(definition);
        if (const Mapping::Cell* mapped = mapping ? mapping->cell(definition.name) : nullptr) {
            if (!mapped->dataElement.isEmpty())
                value.dataElement = mapped->dataElement;
            if (!mapped->categoryOptionCombo.isEmpty()) {
                value.categoryOptionCombo = mapped->categoryOptionCombo;
                value.comboMapped = true;
            }
        }
        form.values.push_back(std::move(value));
    }
    return form;
}

} // namespace exchange
