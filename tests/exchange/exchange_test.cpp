// The exchange formats without a database: the forms' count cells and their identities, the
// periods of ADX and DHIS2, the mapping file, and the two documents of a small filled form.
#include "exchange/adxwriter.h"
#include "exchange/countcells.h"
#include "exchange/dhis2writer.h"
#include "exchange/exchangeerror.h"
#include "exchange/exchangeform.h"
#include "exchange/exchangeperiod.h"
#include "exchange/mapping.h"
#include "reportdoc/templates/morbiditycells.h"
#include "reportdoc/templates/visitcells.h"
#include "reports/audit/celldrill.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace std::chrono;
using reports::forms::FormId;
using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

const std::vector<FormId> AllForms = {MorbidityForm::Deca,          MorbidityForm::Mladina,    MorbidityForm::PolDeca,
                                      VisitsForm::PosetaOrdinacija, VisitsForm::PosetaMladina, VisitsForm::PosetaDeca};

// The names a run writes into the form.
std::vector<std::string> writtenNames(const FormId& form) {
    std::vector<std::string> names;
    if (const auto* m = std::get_if<MorbidityForm>(&form)) {
        const reportdoc::MorbidityCells& cells = *m == MorbidityForm::Deca      ? reportdoc::frxDecaCells()
                                                 : *m == MorbidityForm::Mladina ? reportdoc::frxMladinaCells()
                                                                                : reportdoc::frxDeca1Cells();
        return cells.all();
    }
    const auto v = std::get<VisitsForm>(form);
    const auto written = v == VisitsForm::PosetaOrdinacija ? reportdoc::frxPosetaOrdinacijaWrittenCells()
                         : v == VisitsForm::PosetaMladina  ? reportdoc::frxPosetaMladinaWrittenCells()
                                                           : reportdoc::frxPosetaDecaWrittenCells();
    for (const std::string_view name : written)
        names.emplace_back(name);
    return names;
}

TEST(CountCells, AreTheCountCellsTheRunWritesEachWithAnIdentityOfItsOwn) {
    for (const FormId& form : AllForms) {
        const std::string name(reports::forms::formName(form));
        std::vector<std::string> counts;
        for (const std::string& cell : writtenNames(form)) {
            if (reports::audit::isCountCell(form, cell))
                counts.push_back(cell);
        }
        std::vector<std::string> defined;
        std::set<std::pair<std::string, QString>> identities;
        for (const exchange::CountCellDefinition& cell : exchange::countCells(form)) {
            defined.push_back(cell.name);
            EXPECT_TRUE(identities.insert({cell.element, exchange::defaultCategoryOptionCombo(cell)}).second)
                << name << " " << cell.name;
            EXPECT_FALSE(cell.printedRow.isEmpty()) << name << " " << cell.name;
        }
        EXPECT_EQ(defined, counts) << name;
    }
}

// Rows by index, chapters in order, bands and columns as the forms print them.
TEST(CountCells, SayRowOrColumnSexBandAndSettlementAsTheFormPrintsThem) {
    struct Row {
        const char* what;
        FormId form;
        std::string cell;
        std::string element;
        std::string sex;
        QString ageGroup;
        std::string settlement;
    };
    const reportdoc::MorbidityCells& deca = reportdoc::frxDecaCells();
    const std::vector<Row> rows = {
        {"a group row, 25-34 female", MorbidityForm::Deca, deca.count(6, 9), "row6", "F", QStringLiteral("25-34 г."),
         ""},
        {"a row after the lettered ones is named by its index", MorbidityForm::Deca, deca.count(280, 4), "row280", "M",
         QStringLiteral("Вкупно"), ""},
        {"a chapter's subtotal", MorbidityForm::Deca, deca.subtotal(1, 5), "chapter2", "F", QStringLiteral("Вкупно"),
         ""},
        {"the grand total", MorbidityForm::Deca, deca.grandTotal(19), "total", "F", QStringLiteral("75и повеќе"), ""},
        {"a visits column in the urban row", VisitsForm::PosetaOrdinacija, "prvi_grad", "col6", "", {}, "grad"},
        {"the remaining insured, rural", VisitsForm::PosetaOrdinacija, "memo38", "col14", "", {}, "selo"},
        // The form prints "7" over both the 20-24 column and the next; by its place it is 8.
        {"a column numbered twice by the form", VisitsForm::PosetaMladina, "memo35", "col8", "", {}, "gradselo"},
        {"the column before it", VisitsForm::PosetaMladina, "od20_do24_selo", "col7", "", {}, "selo"},
    };
    for (const Row& row : rows) {
        const auto& cells = exchange::countCells(row.form);
        const auto found = std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c.name == row.cell; });
        ASSERT_NE(found, cells.end()) << row.what;
        EXPECT_EQ(found->element, row.element) << row.what;
        EXPECT_EQ(found->sex, row.sex) << row.what;
        EXPECT_EQ(found->ageGroup, row.ageGroup) << row.what;
        EXPECT_EQ(found->settlement, row.settlement) << row.what;
    }
}

data::Period period(year_month_day from, year_month_day to) {
    return {from, to};
}

TEST(Periods, AdxWithItsDurationDhis2CalendarPeriodsOnly) {
    struct Row {
        const char* what;
        data::Period period;
        const char* adx;
        const char* dhis2; // nullptr: refused
        data::Period nearest;
    };
    const std::vector<Row> rows = {
        {"a month", period(2026y / May / 1, 2026y / May / 31), "2026-05-01/P1M", "202605", {}},
        {"February of a leap year",
         period(2028y / February / 1, 2028y / February / 29),
         "2028-02-01/P1M",
         "202802",
         {}},
        {"a quarter", period(2026y / July / 1, 2026y / September / 30), "2026-07-01/P3M", "2026Q3", {}},
        {"a year", period(2026y / January / 1, 2026y / December / 31), "2026-01-01/P1Y", "2026", {}},
        {"5 April to 3 May", period(2026y / April / 5, 2026y / May / 3), "2026-04-05/P29D", nullptr,
         period(2026y / April / 1, 2026y / April / 30)},
        {"three months off the quarters", period(2026y / February / 1, 2026y / April / 30), "2026-02-01/P3M", nullptr,
         period(2026y / January / 1, 2026y / March / 31)},
        {"a year less its last day", period(2026y / January / 1, 2026y / December / 30), "2026-01-01/P364D", nullptr,
         period(2026y / January / 1, 2026y / December / 31)},
        {"one day", period(2026y / March / 3, 2026y / March / 3), "2026-03-03/P1D", nullptr,
         period(2026y / March / 1, 2026y / March / 31)},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(exchange::adxPeriod(row.period), QLatin1String(row.adx)) << row.what;
        const std::optional<QString> dhis2 = exchange::dhis2Period(row.period);
        const QString refusal = exchange::Dhis2::periodRefusal(row.period);
        if (row.dhis2) {
            EXPECT_EQ(dhis2, QLatin1String(row.dhis2)) << row.what;
            EXPECT_TRUE(refusal.isEmpty()) << row.what;
            continue;
        }
        EXPECT_FALSE(dhis2) << row.what;
        const data::Period nearest = exchange::nearestCalendarPeriod(row.period);
        EXPECT_EQ(nearest.from, row.nearest.from) << row.what;
        EXPECT_EQ(nearest.to, row.nearest.to) << row.what;
        EXPECT_TRUE(refusal.contains(*exchange::dhis2Period(row.nearest))) << row.what << " " << refusal.toStdString();
    }
}

reports::forms::FilledForm visitsForm() {
    reports::forms::FilledForm filled{VisitsForm::PosetaDeca,
                                      period(2026y / April / 1, 2026y / June / 30),
                                      std::nullopt,
                                      data::Settlement::GradSelo,
                                      {},
                                      {{"datumod", "01.04.2026"}}};
    filled.institution.mb_statistika = "4029575";
    int n = 0;
    for (const exchange::CountCellDefinition& cell : exchange::countCells(filled.form))
        filled.cells.push_back({cell.name, std::to_string(n++)});
    return filled;
}

QString errorOf(const QByteArray& content) {
    try {
        exchange::Mapping::read(content, VisitsForm::PosetaDeca, QStringLiteral("institute.csv"));
    } catch (const exchange::ExchangeError& e) {
        return e.message();
    }
    return {};
}

TEST(Mapping, GivesTheInstitutesIdentifiersToTheCellsItNamesAndKeepsTheOthers) {
    const exchange::Mapping mapping = exchange::Mapping::read("\xEF\xBB\xBF"
                                                              "cell;dataElement;categoryOptionCombo;orgUnit;note\r\n"
                                                              "VKUPNO_GRAD;VISITS_TOTAL;\"urban; all ages\";OU123;\r\n"
                                                              "\r\n"
                                                              "do1_selo;FIRST_0;rural;;a note for people\r\n",
                                                              VisitsForm::PosetaDeca, QStringLiteral("institute.csv"));
    const exchange::ExchangeForm form = exchange::ExchangeForm::of(visitsForm(), &mapping);
    EXPECT_EQ(form.orgUnit, QLatin1String("OU123"));
    EXPECT_EQ(form.dataSet, QLatin1String("visits-children"));
    const auto value = [&](const std::string& cell) {
        return *std::find_if(form.values.begin(), form.values.end(), [&](const auto& v) { return v.cell == cell; });
    };
    EXPECT_EQ(value("vkupno_grad").dataElement, QLatin1String("VISITS_TOTAL"));
    EXPECT_EQ(value("vkupno_grad").categoryOptionCombo, QLatin1String("urban; all ages"));
    EXPECT_EQ(value("do1_selo").dataElement, QLatin1String("FIRST_0"));
    EXPECT_EQ(value("do1_grad").dataElement, QLatin1String(exchange::countCells(VisitsForm::PosetaDeca)[2].element));
    EXPECT_EQ(value("do1_grad").categoryOptionCombo, QLatin1String("grad"));
}

TEST(Mapping, RefusesNamingTheLine) {
    struct Row {
        const char* what;
        QByteArray content;
        const char* says;
    };
    const std::vector<Row> rows = {
        {"a duplicate identifier", "cell;dataElement;categoryOptionCombo\nvkupno_grad;V;u\nvkupno_selo;V;u\n",
         "institute.csv, line 3"},
        {"a mapped pair that an unmapped cell has by default",
         "cell;dataElement;categoryOptionCombo\nvkupno_selo;col5;grad\n", "institute.csv, line 2"},
        {"an unknown cell", "cell;dataElement;categoryOptionCombo\nvkupno_grad;V;u\nmemo99;X;y\n",
         "institute.csv, line 3"},
        {"a cell mapped twice", "cell;dataElement;categoryOptionCombo\nvkupno_grad;V;u\nVkupno_grad;W;u\n",
         "institute.csv, line 3"},
        {"two organisation units", "cell;dataElement;categoryOptionCombo;orgUnit\ndo1_grad;A;a;OU1\ndo2_grad;B;b;OU2\n",
         "institute.csv, line 3"},
        {"a header without the columns", "cell,dataElement,categoryOptionCombo\n", "institute.csv, line 1"},
    };
    for (const Row& row : rows)
        EXPECT_TRUE(errorOf(row.content).startsWith(QLatin1String(row.says)))
            << row.what << ": " << errorOf(row.content).toStdString();
}

// The template, read back, maps nothing and fits the form.
TEST(Mapping, TemplateListsEveryCountCellAndReadsBack) {
    for (const FormId& form : AllForms) {
        const QByteArray text = exchange::mappingTemplate(form);
        EXPECT_EQ(text.count('\n'), static_cast<qsizetype>(exchange::countCells(form).size()) + 1);
        const exchange::Mapping mapping = exchange::Mapping::read(text, form, QStringLiteral("template.csv"));
        EXPECT_EQ(mapping.cell(exchange::countCells(form).front().name), nullptr);
    }
}

TEST(Documents, CarryEveryCountTheProvenanceAndNoOrgUnitIsRefused) {
    const QDateTime exported(QDate(2026, 7, 3), QTime(9, 30), QTimeZone(7200));
    const exchange::ExchangeForm form = exchange::ExchangeForm::of(visitsForm());
    const exchange::Provenance provenance{QStringLiteral("0.1"), exported, 42};

    QBuffer adx;
    adx.open(QIODevice::WriteOnly);
    ASSERT_TRUE(exchange::writeAdx(form, provenance, adx).ok);
    const QString xml = QString::fromUtf8(adx.data());
    EXPECT_TRUE(xml.contains(QLatin1String("<adx xmlns=\"urn:ihe:qrph:adx:2015\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QLatin1String("exported=\"2026-07-03T09:30:00+02:00\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QLatin1String("<group orgUnit=\"4029575\" period=\"2026-04-01/P3M\" "
                                           "dataSet=\"visits-children\" completeDate=\"2026-07-03\" "
                                           "izv:programVersion=\"0.1\" izv:registerRecord=\"42\">")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QLatin1String("<dataValue dataElement=\"col2\" settlement=\"grad\" value=\"0\"/>")))
        << xml.toStdString();
    EXPECT_EQ(xml.count(QLatin1String("<dataValue ")), 18);

    QBuffer json;
    json.open(QIODevice::WriteOnly);
    ASSERT_TRUE(exchange::Dhis2::write(form, provenance, json).ok);
    const QJsonObject set = QJsonDocument::fromJson(json.data()).object();
    EXPECT_EQ(set[QLatin1String("period")].toString(), QLatin1String("2026Q2"));
    EXPECT_EQ(set[QLatin1String("orgUnit")].toString(), QLatin1String("4029575"));
    EXPECT_EQ(set[QLatin1String("completeDate")].toString(), QLatin1String("2026-07-03"));
    EXPECT_FALSE(set.contains(QLatin1String("attributeOptionCombo")));
    EXPECT_EQ(set[QLatin1String("izvestai")].toObject()[QLatin1String("registerRecord")].toInteger(), 42);
    const QJsonArray values = set[QLatin1String("dataValues")].toArray();
    ASSERT_EQ(values.size(), 18);
    EXPECT_EQ(values[17].toObject(), (QJsonObject{{QStringLiteral("dataElement"), QStringLiteral("col7")},
                                                  {QStringLiteral("categoryOptionCombo"), QStringLiteral("gradselo")},
                                                  {QStringLiteral("value"), QStringLiteral("17")}}));

    reports::forms::FilledForm noNumber = visitsForm();
    noNumber.institution.mb_statistika = "  ";
    EXPECT_THROW(exchange::ExchangeForm::of(noNumber), exchange::ExchangeError);
    // A period DHIS2 cannot take leaves the device as it was.
    exchange::ExchangeForm odd = form;
    odd.period = period(2026y / April / 5, 2026y / May / 3);
    QBuffer refused;
    refused.open(QIODevice::WriteOnly);
    EXPECT_FALSE(exchange::Dhis2::write(odd, provenance, refused).ok);
    EXPECT_TRUE(refused.data().isEmpty());
}

} // namespace
