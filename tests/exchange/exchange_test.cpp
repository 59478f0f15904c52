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
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace {

using namespace std::chrono;
using reports::forms::FormId;
using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

// The order matters in the template test, where the first form supplies the header of the joined
// file.
const std::vector<FormId> AllForms = {MorbidityForm::Deca,          MorbidityForm::Mladina,    MorbidityForm::PolDeca,
                                      VisitsForm::PosetaOrdinacija, VisitsForm::PosetaMladina, VisitsForm::PosetaDeca};

// The names a run writes into the form.
std::vector<std::string> writtenNames(const FormId& form) {
    std::vector<std::string> names;
    // A FormId holds one of two enums. get_if gives null for a visits form, so the std::get
    // further down is reached only when a VisitsForm is there.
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
    // The names are copied into strings, so the result does not depend on the views.
    for (const std::string_view name : written)
        names.emplace_back(name);
    return names;
}

// Data elements are codes DHIS2 keeps (at most 50 letters, digits and '_'), and no two cells of
// the six forms share one with the same disaggregation: DHIS2 keeps a value by data element and
// option combinations, not by data set, so a shared identity would let one form overwrite another.
TEST(CountCells, AreTheCountCellsTheRunWritesEachWithAnIdentityOfItsOwnAcrossTheSixForms) {
    // Declared outside the loop on purpose: it gathers the identities of the six forms together,
    // so a clash between two forms shows and not just one within a form.
    std::set<std::pair<std::string, QString>> identities;
    for (const FormId& form : AllForms) {
        const std::string name(reports::forms::formName(form));
        std::vector<std::string> counts;
        // Expected are the names the run writes, cut down to those the audit code regards as
        // counts, in the order of writing.
        for (const std::string& cell : writtenNames(form)) {
            if (reports::audit::isCountCell(form, cell))
                counts.push_back(cell);
        }
        std::vector<std::string> defined;
        for (const exchange::CountCellDefinition& cell : exchange::countCells(form)) {
            defined.push_back(cell.name);
            EXPECT_LE(cell.element.size(), 50U) << cell.element;
            // The cast is needed because isalnum is undefined for negative values, which a byte of
            // a non-ASCII letter has where char is signed.
            EXPECT_TRUE(std::all_of(cell.element.begin(), cell.element.end(),
                                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
                << cell.element;
            // insert reports false when the pair is already there, so the second holder of an
            // identity is the one named in the failure.
            EXPECT_TRUE(identities.insert({cell.element, exchange::defaultCategoryOptionCombo(cell)}).second)
                << name << " " << cell.name;
            EXPECT_FALSE(cell.printedRow.isEmpty()) << name << " " << cell.name;
        }
        // Compares whole lists: a missing cell, an extra one or a different order each fail.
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
    // Group rows keep their index in the element, so count(6, 9) is in MG_row6, but chapters are
    // numbered from one: subtotal(1, 5) is in MG_chapter2. The second argument of count and
    // subtotal is the column: here 4 is the male total, 5 the female total and 9 the women of
    // 25-34. Morbidity cells have a sex and an age group and no settlement, the visits cells a
    // settlement only.
    const std::vector<Row> rows = {
        {"a group row, 25-34 female", MorbidityForm::Deca, deca.count(6, 9), "MG_row6", "F", QStringLiteral("25-34 г."),
         ""},
        {"a row after the lettered ones is named by its index", MorbidityForm::Deca, deca.count(280, 4), "MG_row280", "M",
         QStringLiteral("Вкупно"), ""},
        {"a chapter's subtotal", MorbidityForm::Deca, deca.subtotal(1, 5), "MG_chapter2", "F", QStringLiteral("Вкупно"),
         ""},
        {"the grand total", MorbidityForm::Deca, deca.grandTotal(19), "MG_total", "F", QStringLiteral("75и повеќе"), ""},
        {"a visits column in the urban row", VisitsForm::PosetaOrdinacija, "prvi_grad", "VG_col6", "", {}, "grad"},
        {"the remaining insured, rural", VisitsForm::PosetaOrdinacija, "memo38", "VG_col14", "", {}, "selo"},
        // The form prints "7" over both the 20-24 column and the next; by its place it is 8.
        {"a column numbered twice by the form", VisitsForm::PosetaMladina, "memo35", "VS_col8", "", {}, "gradselo"},
        {"the column before it", VisitsForm::PosetaMladina, "od20_do24_selo", "VS_col7", "", {}, "selo"},
    };
    for (const Row& row : rows) {
        const auto& cells = exchange::countCells(row.form);
        const auto found = std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c.name == row.cell; });
        // ASSERT and not EXPECT, because the lines below dereference the iterator.
        ASSERT_NE(found, cells.end()) << row.what;
        EXPECT_EQ(found->element, row.element) << row.what;
        EXPECT_EQ(found->sex, row.sex) << row.what;
        EXPECT_EQ(found->ageGroup, row.ageGroup) << row.what;
        EXPECT_EQ(found->settlement, row.settlement) << row.what;
    }
    // A chapter's subtotal keeps the Roman numerals the form prints ("IV", "X", "XXI"; read through
    // the MAC C letters they would be "ИВ", "Џ", "ЏЏИ").
    for (const auto& [chapter, printed] : {std::pair{3, "СУБТОТАЛ - ГЛАВА IV E00 - E90"},
                                           std::pair{9, "СУБТОТАЛ - ГЛАВА X J00 - J99"},
                                           std::pair{19, "СУБТОТАЛ - ГЛАВА XXI Z00 - Z99"}}) {
        // The numeral cannot be worked out from the index: 3 prints IV and 9 prints X, but 19
        // prints XXI.
        const auto& cells = exchange::countCells(MorbidityForm::Deca);
        const auto found = std::find_if(cells.begin(), cells.end(),
                                        [&](const auto& c) { return c.name == deca.subtotal(chapter, 4); });
        ASSERT_NE(found, cells.end()) << printed;
        EXPECT_EQ(found->printedRow.toStdString(), printed);
    }
}

// Both days belong to the period, so May runs from the 1st to the 31st.
data::Period period(year_month_day from, year_month_day to) {
    return {from, to};
}

TEST(Periods, OnlyThoseDhis2StoresExactlyInBothFormats) {
    struct Row {
        const char* what;
        data::Period period;
        const char* adx;   // nullptr: refused
        const char* dhis2;
        std::vector<data::Period> nearest; // of a refused period, the nearest first
    };
    // Nearness is the number of shared days over the days that the two periods cover together. 5
    // April to 3 May has 29 days: April shares 26 of 33, the second quarter 29 of 91, so April
    // comes first. For April to September the third quarter shares 92 of 183 days and the year 183
    // of 365, again a narrow lead for the shorter period. The seven days from 1 April share 5 of 9
    // with the week of 30 March and 7 of 30 with April.
    const std::vector<Row> rows = {
        {"a month", period(2026y / May / 1, 2026y / May / 31), "2026-05-01/P1M", "202605", {}},
        {"February of a leap year",
         period(2028y / February / 1, 2028y / February / 29),
         "2028-02-01/P1M",
         "202802",
         {}},
        {"a quarter", period(2026y / July / 1, 2026y / September / 30), "2026-07-01/P3M", "2026Q3", {}},
        {"the first half-year", period(2026y / January / 1, 2026y / June / 30), "2026-01-01/P6M", "2026S1", {}},
        {"the second half-year", period(2026y / July / 1, 2026y / December / 31), "2026-07-01/P6M", "2026S2", {}},
        {"a year", period(2026y / January / 1, 2026y / December / 31), "2026-01-01/P1Y", "2026", {}},
        {"a week from Monday", period(2026y / March / 30, 2026y / April / 5), "2026-03-30/P7D", "2026W14", {}},
        // 29 December 2025 is a Monday of the first ISO week of 2026.
        {"a week of the next year's numbering",
         period(2025y / December / 29, 2026y / January / 4),
         "2025-12-29/P7D",
         "2026W1",
         {}},
        {"one day", period(2026y / April / 5, 2026y / April / 5), "2026-04-05/P1D", "20260405", {}},
        {"5 April to 3 May", period(2026y / April / 5, 2026y / May / 3), nullptr, nullptr,
         {period(2026y / April / 1, 2026y / April / 30), period(2026y / April / 1, 2026y / June / 30)}},
        // DHIS2 would file it silently as the first quarter. The half-year shares 89 of its 181 days,
        // the quarter 59 of 120: a hair nearer.
        {"three months off the quarters", period(2026y / February / 1, 2026y / April / 30), nullptr, nullptr,
         {period(2026y / January / 1, 2026y / June / 30), period(2026y / January / 1, 2026y / March / 31)}},
        {"six months from April", period(2026y / April / 1, 2026y / September / 30), nullptr, nullptr,
         {period(2026y / July / 1, 2026y / September / 30), period(2026y / January / 1, 2026y / December / 31)}},
        {"a year less its last day", period(2026y / January / 1, 2026y / December / 30), nullptr, nullptr,
         {period(2026y / January / 1, 2026y / December / 31), period(2026y / July / 1, 2026y / December / 31)}},
        {"seven days from a Wednesday", period(2026y / April / 1, 2026y / April / 7), nullptr, nullptr,
         {period(2026y / March / 30, 2026y / April / 5), period(2026y / April / 1, 2026y / April / 30)}},
    };
    for (const Row& row : rows) {
        const std::optional<exchange::ExactPeriod> exact = exchange::exactPeriod(row.period);
        // Asked for exact periods too: for those the text must be empty, so a caller can take an
        // empty refusal as consent.
        const QString refusal = exchange::periodRefusal(row.period);
        // A null adx marks the rows that must be refused; dhis2 is null in the same rows.
        if (row.adx) {
            // Stops the test here when there is no value, since the next lines read through the
            // optional.
            ASSERT_TRUE(exact) << row.what;
            EXPECT_EQ(exact->adx, QLatin1String(row.adx)) << row.what;
            EXPECT_EQ(exact->dhis2, QLatin1String(row.dhis2)) << row.what;
            EXPECT_TRUE(refusal.isEmpty()) << row.what;
            // The rest of the loop concerns refused periods only.
            continue;
        }
        EXPECT_FALSE(exact) << row.what;
        const std::vector<data::Period> nearest = exchange::nearestExactPeriods(row.period);
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(nearest.size(), row.nearest.size()) << row.what;
        for (std::size_t n = 0; n < nearest.size(); ++n) {
            EXPECT_EQ(nearest[n].from, row.nearest[n].from) << row.what << " " << n;
            EXPECT_EQ(nearest[n].to, row.nearest[n].to) << row.what << " " << n;
            // The message has to offer the alternatives by their DHIS2 code: for 5 April to 3 May
            // it must contain 202604 and 2026Q2. The expected periods are exact ones, so
            // exactPeriod has a value for them.
            EXPECT_TRUE(refusal.contains(exchange::exactPeriod(row.nearest[n])->dhis2))
                << row.what << " " << refusal.toStdString();
        }
    }
}

// A filled form of the quarter whose count cells hold 0, 1, 2, ... in order.
reports::forms::FilledForm filledForm(const FormId& form, data::Settlement settlement = data::Settlement::GradSelo) {
    // The period is the second quarter of 2026, one that both formats can express, so the writers
    // do not refuse it.
    reports::forms::FilledForm filled{form,
                                      period(2026y / April / 1, 2026y / June / 30),
                                      std::nullopt,
                                      settlement,
                                      {},
                                      {{"datumod", "01.04.2026"}}};
    // Without a mapping this number becomes the organisation unit of both files.
    filled.institution.mb_statistika = "4029575";
    // Each value equals the position of its cell, so a value in a file tells which cell it came
    // from: 17 belongs to the eighteenth.
    int n = 0;
    for (const exchange::CountCellDefinition& cell : exchange::countCells(filled.form))
        filled.cells.push_back({cell.name, std::to_string(n++)});
    return filled;
}

// The children's visits form is small, with 18 count cells, which keeps the expected documents
// short.
reports::forms::FilledForm visitsForm() {
    return filledForm(VisitsForm::PosetaDeca);
}

// Returns the message of the refusal, or an empty string when the content was accepted. An
// accepted file therefore fails a check on the start of the message.
QString errorOf(const QByteArray& content, const FormId& form = VisitsForm::PosetaDeca) {
    try {
        // The mapping itself is dropped; only whether reading throws matters here.
        exchange::Mapping::read(content, form, QStringLiteral("institute.csv"));
    } catch (const exchange::ExchangeError& e) {
        return e.message();
    }
    return {};
}

QByteArray adxOf(const exchange::ExchangeForm& form) {
    QBuffer adx;
    adx.open(QIODevice::WriteOnly);
    // The current time will do because the identities read from the result do not include it. The
    // last member of the provenance, the register record, stays empty.
    EXPECT_TRUE(exchange::writeAdx(form, {QStringLiteral("0.1"), QDateTime::currentDateTime(), {}}, adx).ok);
    return adx.data();
}

QJsonObject jsonOf(const exchange::ExchangeForm& form) {
    QBuffer json;
    json.open(QIODevice::WriteOnly);
    EXPECT_TRUE(exchange::Dhis2::write(form, {QStringLiteral("0.1"), QDateTime::currentDateTime(), {}}, json).ok);
    // Content that does not parse gives an empty object, so the comparisons on its fields fail.
    return QJsonDocument::fromJson(json.data()).object();
}

// What DHIS2 keeps each value of the files under, beside the organisation unit and period: the
// data element, the option combination or ADX's disaggregation, and the attribute option
// combination, read back from the files themselves.
std::vector<QString> adxIdentities(const QByteArray& document) {
    // For the element VC_col2 with settlement "grad", in a group without an attribute option
    // combination, the identity is "dataElement=VC_col2 settlement=grad | ".
    std::vector<QString> identities;
    QXmlStreamReader xml(document);
    QString group;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("group")) {
            // Kept for the data values that follow, which are nested in the group. A group without
            // the attribute leaves an empty text, and a new group replaces the old one.
            group = xml.attributes().value(QLatin1String("attributeOptionCombo")).toString();
        } else if (xml.name() == QLatin1String("dataValue")) {
            QStringList parts;
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                // Every attribute except the value is part of the identity, because ADX writes the
                // disaggregation as attributes of the data value.
                if (a.name() != QLatin1String("value"))
                    parts << a.name().toString() + u'=' + a.value().toString();
            }
            // The order of XML attributes has no meaning, so two values that differ only in that
            // order must give the same text.
            parts.sort();
            identities.push_back(parts.join(u' ') + QStringLiteral(" | ") + group);
        }
    }
    // The reader also reports the end after a parse error. Without this check a broken document
    // would pass as one with few identities.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return identities;
}

std::vector<QString> jsonIdentities(const QJsonObject& set) {
    std::vector<QString> identities;
    for (const QJsonValue& v : set[QLatin1String("dataValues")].toArray()) {
        const QJsonObject value = v.toObject();
        // The attribute option combination stands once on the whole set, so it is added to each
        // value here. An absent field reads as an empty text.
        identities.push_back(value[QLatin1String("dataElement")].toString() + u'|' +
                             value[QLatin1String("categoryOptionCombo")].toString() + u'|' +
                             set[QLatin1String("attributeOptionCombo")].toString());
    }
    return identities;
}

// Adds the identities to the set and returns how many were there already.
int repeated(std::set<QString>& seen, const std::vector<QString>& identities) {
    // Duplicates inside the given list count as well as those from earlier documents, because each
    // identity is inserted before the next one is looked up.
    int twice = 0;
    for (const QString& identity : identities)
        twice += seen.insert(identity).second ? 0 : 1;
    return twice;
}

TEST(Mapping, GivesTheInstitutesIdentifiersToTheCellsItNamesAndKeepsTheOthers) {
    // The byte order mark is a literal of its own because a hex escape takes in every hex digit
    // after it, and the "ce" of "cell" would be read as part of it. The content also tries a cell
    // name in capitals, a separator inside quotes, an unknown note column, a blank line, a line of
    // separators alone and CRLF line ends.
    const exchange::Mapping mapping = exchange::Mapping::read("\xEF\xBB\xBF"
                                                              "cell;dataElement;categoryOptionCombo;orgUnit;note\r\n"
                                                              "VKUPNO_GRAD;VISITS_TOTAL;\"urban; all ages\";OU123;\r\n"
                                                              "\r\n"
                                                              "do1_selo;FIRST_0;rural;;a note for people\r\n"
                                                              ";;;;\r\n",
                                                              VisitsForm::PosetaDeca, QStringLiteral("institute.csv"));
    const exchange::ExchangeForm form = exchange::ExchangeForm::of(visitsForm(), &mapping);
    // Named on one line only, yet it holds for the whole form and replaces the institution's own
    // number.
    EXPECT_EQ(form.orgUnit, QLatin1String("OU123"));
    // The file has no dataSet column, so the form's own name stays.
    EXPECT_EQ(form.dataSet, QLatin1String("visits-children"));
    const auto value = [&](const std::string& cell) {
        // The end of the list is not checked, so the name asked for must be a cell of the form.
        // The value is returned as a copy.
        return *std::find_if(form.values.begin(), form.values.end(), [&](const auto& v) { return v.cell == cell; });
    };
    EXPECT_EQ(value("vkupno_grad").dataElement, QLatin1String("VISITS_TOTAL"));
    EXPECT_EQ(value("vkupno_grad").categoryOptionCombo, QLatin1String("urban; all ages"));
    EXPECT_EQ(value("do1_selo").dataElement, QLatin1String("FIRST_0"));
    // The file does not name do1_grad, so the cell keeps its own element. The expected one is
    // taken by place, the third count cell, and so depends on the order of the list.
    EXPECT_EQ(value("do1_grad").dataElement, QLatin1String(exchange::countCells(VisitsForm::PosetaDeca)[2].element));
    EXPECT_EQ(value("do1_grad").categoryOptionCombo, QLatin1String("grad"));
}

TEST(Mapping, RefusesNamingTheLine) {
    struct Row {
        const char* what;
        QByteArray content;
        // Compared with the start of the message, so a row can give the file and line alone or
        // some of the reason too.
        const char* says;
        // Only the rows about settlements on a morbidity form have to name another form.
        FormId form = VisitsForm::PosetaDeca;
    };
    const std::vector<Row> rows = {
        {"a duplicate identifier", "cell;dataElement;categoryOptionCombo\nvkupno_grad;V;u\nvkupno_selo;V;u\n",
         "institute.csv, line 3"},
        {"a mapped pair that an unmapped cell has by default",
         "cell;dataElement;categoryOptionCombo\nvkupno_selo;VC_col5;grad\n", "institute.csv, line 2"},
        {"an unknown cell", "cell;dataElement;categoryOptionCombo\nvkupno_grad;V;u\nmemo99;X;y\n",
         "institute.csv, line 3"},
        {"a cell mapped twice", "cell;dataElement;categoryOptionCombo\nvkupno_grad;V;u\nVkupno_grad;W;u\n",
         "institute.csv, line 3"},
        {"a cell mapped twice, empty the first time", "cell;dataElement;categoryOptionCombo\nvkupno_grad;;\n\nvkupno_grad;X;Y\n",
         "institute.csv, line 4"},
        {"two organisation units", "cell;dataElement;categoryOptionCombo;orgUnit\ndo1_grad;A;a;OU1\ndo2_grad;B;b;OU2\n",
         "institute.csv, line 3"},
        {"a header without the columns", "cell,dataElement,categoryOptionCombo\n", "institute.csv, line 1"},
        {"a file that is not UTF-8", "cell;dataElement;categoryOptionCombo\nvkupno_grad;\xc3\xa9;u\ndo1_grad;\xe8;u\n",
         "institute.csv, line 3: the file is not UTF-8"},
        {"a control character", "cell;dataElement;categoryOptionCombo\nvkupno_grad;V\x01W;u\n",
         "institute.csv, line 2: the identifier"},
        {"an identifier longer than DHIS2 keeps",
         "cell;dataElement;categoryOptionCombo\nvkupno_grad;" + QByteArray(51, 'D') + ";u\n", "institute.csv, line 2"},
        {"a UID among the readable codes of the other data elements",
         "cell;dataElement;categoryOptionCombo\nvkupno_grad;fbfJHSPpUQD;\n", "institute.csv, line 2: dataElement"},
        {"a form the file does not know", "form;cell;dataElement;categoryOptionCombo\nvisits-adults;vkupno_grad;V;u\n",
         "institute.csv, line 2: 'visits-adults' is not a form"},
        {"a settlement on a visits form", "cell;dataElement;categoryOptionCombo;attributeOptionCombo\nsettlement:grad;;;G\n",
         "institute.csv, line 2"},
        {"one attribute option combination for two settlements",
         "cell;dataElement;categoryOptionCombo;attributeOptionCombo\nsettlement:grad;;;S\nsettlement:selo;;;S\n",
         "institute.csv, line 3", MorbidityForm::Deca},
        {"an attribute option combination on a cell's line",
         "cell;dataElement;categoryOptionCombo;attributeOptionCombo\nmemo69;A;B;S\n", "institute.csv, line 2",
         MorbidityForm::Deca},
    };
    // The content is read a second time only to print the message when a row fails.
    for (const Row& row : rows)
        EXPECT_TRUE(errorOf(row.content, row.form).startsWith(QLatin1String(row.says)))
            << row.what << ": " << errorOf(row.content, row.form).toStdString();
}

// The templates, read back, map nothing and fit their forms; the six joined make one file that
// each form reads its own lines of.
TEST(Mapping, TemplatesListEveryCountCellAndReadBackAloneAndJoined) {
    // Collects the six templates, each line of which begins with the name of its form.
    QByteArray all;
    for (const FormId& form : AllForms) {
        const QByteArray text = exchange::mappingTemplate(form);
        const bool morbidity = std::holds_alternative<MorbidityForm>(form);
        // One line for the header and one for each count cell. A morbidity template has three
        // lines more; settlement:selo, which is filled in further down, is one of them.
        EXPECT_EQ(text.count('\n'), static_cast<qsizetype>(exchange::countCells(form).size()) + (morbidity ? 4 : 1));
        const exchange::Mapping mapping = exchange::Mapping::read(text, form, QStringLiteral("template.csv"));
        // A line whose identifiers are empty counts as no mapping, so an untouched template must
        // give null here and for the settlement.
        EXPECT_EQ(mapping.cell(exchange::countCells(form).front().name), nullptr);
        EXPECT_EQ(mapping.settlement(data::Settlement::Grad), nullptr);
        // The second argument is true only while nothing has been collected, so the header is
        // written once, above the first form's lines.
        all += exchange::mappingTemplate(form, all.isEmpty());
    }
    // The institute fills in one line of each form: every form gets its own and no other.
    QString filled = QString::fromUtf8(all);
    for (const FormId& form : AllForms) {
        const QString name = QLatin1String(reports::forms::formName(form));
        const QString cell = QString::fromStdString(exchange::countCells(form).front().name);
        // Fills the data element and leaves the option combination empty. The form's name has to
        // be in the text that is searched for, because forms share cell names: vkupno_grad is in
        // both visits-general and visits-children.
        filled.replace(name + u';' + cell + QStringLiteral(";;"), name + u';' + cell + u';' + name + QStringLiteral("_first;"));
    }
    // The identifier goes after the third separator, past the empty data element and option
    // combination, into the column for the attribute option combination.
    filled.replace(QStringLiteral("morbidity-school;settlement:selo;;;"), QStringLiteral("morbidity-school;settlement:selo;;;SELO_AOC"));
    for (const FormId& form : AllForms) {
        const exchange::Mapping mapping = exchange::Mapping::read(filled.toUtf8(), form, QStringLiteral("all.csv"));
        EXPECT_TRUE(mapping.namesForms());
        const exchange::Mapping::Cell* first = mapping.cell(exchange::countCells(form).front().name);
        // The pointer is dereferenced next, so the test has to stop if the line was not found.
        ASSERT_NE(first, nullptr) << reports::forms::formName(form);
        EXPECT_EQ(first->dataElement, QLatin1String(reports::forms::formName(form)) + QStringLiteral("_first"));
        // Only the school form's line was filled in, so for the other five forms, the visits forms
        // among them, the lookup must give null.
        EXPECT_EQ(mapping.settlement(data::Settlement::Selo) != nullptr, form == FormId{MorbidityForm::Mladina});
    }
}

// The six forms of a quarter, exported together: no value of one file is stored where another
// file's value is, in ADX and in JSON alike, with the readable identifiers and with a mapping.
TEST(Documents, TheSixFormsOfAQuarterNeverShareAnIdentity) {
    // Covers one settlement and one cell of one form. The remaining cells keep their readable
    // identifiers, so mapped and default ones are compared side by side.
    const exchange::Mapping general = exchange::Mapping::read(
        "cell;dataElement;categoryOptionCombo;attributeOptionCombo\nsettlement:gradselo;;;PRACTICE\n"
        "memo70;J00;ALL_M\n",
        MorbidityForm::Deca, QStringLiteral("institute.csv"));
    for (const bool mapped : {false, true}) {
        // The sets start empty for each pass but last over the six forms, which is what makes a
        // clash between two forms visible.
        std::set<QString> adx;
        std::set<QString> json;
        for (const FormId& form : AllForms) {
            // The mapping was read for this one form; the others are exported without any.
            const exchange::Mapping* mapping = mapped && form == FormId{MorbidityForm::Deca} ? &general : nullptr;
            // filledForm fills in the settlement gradselo by default, the one that the mapping
            // renames to PRACTICE.
            const exchange::ExchangeForm exchanged = exchange::ExchangeForm::of(filledForm(form), mapping);
            EXPECT_EQ(repeated(adx, adxIdentities(adxOf(exchanged))), 0) << reports::forms::formName(form);
            EXPECT_EQ(repeated(json, jsonIdentities(jsonOf(exchanged))), 0) << reports::forms::formName(form);
        }
        // Nothing was repeated in either set, so equal sizes mean that both formats carry the same
        // number of values.
        EXPECT_EQ(adx.size(), json.size());
    }
}

// A morbidity form of the town, the villages and the whole practice: three disjoint sets of
// identities in both files, the settlement said once, as the attribute option combination, with
// one identifier in both.
TEST(Documents, CarryTheSettlementAsTheAttributeOptionComboTheSameInBothFiles) {
    // There is no line for gradselo, so that settlement keeps its readable identifier next to the
    // two that are renamed.
    const exchange::Mapping institute = exchange::Mapping::read(
        "cell;dataElement;categoryOptionCombo;attributeOptionCombo\nsettlement:grad;;;URBAN\nsettlement:selo;;;RURAL\n"
        "memo70;J00;ALL_M\n",
        MorbidityForm::Deca, QStringLiteral("institute.csv"));
    struct Row {
        data::Settlement settlement;
        const char* defaultAoc;
        const char* mappedAoc;
    };
    const std::vector<Row> rows = {{data::Settlement::Grad, "settlement_grad", "URBAN"},
                                   {data::Settlement::Selo, "settlement_selo", "RURAL"},
                                   {data::Settlement::GradSelo, "settlement_gradselo", "settlement_gradselo"}};
    // The cast gives both elements of the braced list the same pointer type; with a bare nullptr
    // the type of the list could not be deduced.
    for (const exchange::Mapping* mapping : {static_cast<const exchange::Mapping*>(nullptr), &institute}) {
        // Shared by the three settlements: the cells are the same each time, so only the attribute
        // option combination keeps their identities apart.
        std::set<QString> adx;
        std::set<QString> json;
        for (const Row& row : rows) {
            const exchange::ExchangeForm form =
                exchange::ExchangeForm::of(filledForm(MorbidityForm::Deca, row.settlement), mapping);
            const QString aoc = QLatin1String(mapping ? row.mappedAoc : row.defaultAoc);
            const QByteArray document = adxOf(form);
            EXPECT_TRUE(document.contains("attributeOptionCombo=\"" + aoc.toUtf8() + '"')) << aoc.toStdString();
            // The settlement must not appear as a disaggregation of the values as well, or it
            // would be said twice.
            EXPECT_FALSE(document.contains("settlement=")) << aoc.toStdString();
            EXPECT_EQ(jsonOf(form)[QLatin1String("attributeOptionCombo")].toString(), aoc);
            // Counts what is already in the set from the settlements before this one.
            EXPECT_EQ(repeated(adx, adxIdentities(document)), 0) << aoc.toStdString();
            EXPECT_EQ(repeated(json, jsonIdentities(jsonOf(form))), 0) << aoc.toStdString();
        }
    }
}

TEST(Mapping, ThatWouldMakeTwoFormsCollideIsRefusedNamingBothLines) {
    const QByteArray file = "form;cell;dataElement;categoryOptionCombo\n"
                            "visits-general;vkupno_grad;VISITS;urban\n"
                            "visits-children;vkupno_grad;VISITS;urban\n";
    // Reading succeeds for either form, because each mapping takes only the lines of its own form.
    // The clash appears only when checkDistinct sees both.
    const exchange::Mapping general = exchange::Mapping::read(file, VisitsForm::PosetaOrdinacija, QStringLiteral("all.csv"));
    const exchange::Mapping children = exchange::Mapping::read(file, VisitsForm::PosetaDeca, QStringLiteral("all.csv"));
    try {
        // The null pointer stands for a form that keeps its readable identifiers; it takes part in
        // the comparison all the same.
        exchange::checkDistinct({{VisitsForm::PosetaOrdinacija, &general},
                                 {VisitsForm::PosetaMladina, nullptr},
                                 {VisitsForm::PosetaDeca, &children}},
                                data::Settlement::GradSelo);
        // Runs when checkDistinct returns without throwing, which would otherwise look like
        // success.
        ADD_FAILURE() << "not refused";
    } catch (const exchange::ExchangeError& e) {
        // Both places have to be named, each with form, cell, file and line, so that the user can
        // find the two lines to change.
        EXPECT_TRUE(e.message().contains(QLatin1String("visits-general vkupno_grad (all.csv, line 2)")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("visits-children vkupno_grad (all.csv, line 3)")))
            << e.message().toStdString();
    }
    // Alone, or with the other forms' readable identifiers, each is fine.
    EXPECT_NO_THROW(exchange::checkDistinct({{VisitsForm::PosetaOrdinacija, &general},
                                             {VisitsForm::PosetaDeca, nullptr},
                                             {MorbidityForm::Deca, nullptr}},
                                            data::Settlement::Selo));
}

// The JSON names the scheme of its identifiers; ADX, which has no field for it, says which import
// options read it.
TEST(Documents, SayTheSchemeOfTheirIdentifiers) {
    // Maps each cell, the organisation unit and the data set to UIDs, so no readable identifier is
    // left in the document.
    QByteArray uids = "cell;dataElement;categoryOptionCombo;orgUnit;dataSet\n";
    QByteArray elementsOnly = "cell;dataElement;categoryOptionCombo\n";
    int n = 0;
    for (const exchange::CountCellDefinition& cell : exchange::countCells(VisitsForm::PosetaDeca)) {
        // Two letters and nine digits make 11 characters beginning with a letter, the shape of a
        // DHIS2 UID: the first cell gets de100000000.
        const QByteArray element = "de" + QByteArray::number(100000000 + n);
        // n goes up only here, after both identifiers have used it, so each cell has a pair of its
        // own.
        const QByteArray combo = "co" + QByteArray::number(100000000 + n++);
        uids += QByteArray::fromStdString(cell.name) + ';' + element + ';' + combo + ";ou123456789;ds123456789\n";
        // The option combination is left empty, so it keeps its readable code while the data
        // element is a UID.
        elementsOnly += QByteArray::fromStdString(cell.name) + ';' + element + ";\n";
    }
    struct Row {
        const char* what;
        QByteArray mapping; // empty: none
        const char* idScheme;
        // The identifier kinds whose scheme differs from idScheme and which the JSON must
        // therefore list by name.
        std::vector<const char*> exceptions;
        const char* importOptions;
    };
    // With UIDs throughout, the JSON needs only idScheme, while the ADX options spell out the four
    // kinds. With UIDs for the elements alone, the JSON keeps CODE and lists the one exception,
    // and ADX names just that one.
    const std::vector<Row> rows = {
        {"the readable identifiers", {}, "CODE", {}, "idScheme=CODE"},
        {"UIDs throughout", uids, "UID", {},
         "dataElementIdScheme=UID&orgUnitIdScheme=UID&categoryOptionComboIdScheme=UID&dataSetIdScheme=UID"},
        {"UIDs of the data elements only", elementsOnly, "CODE", {"dataElementIdScheme"}, "dataElementIdScheme=UID"},
    };
    for (const Row& row : rows) {
        // Stays empty for the row without content, and the form is then built with a null mapping.
        std::optional<exchange::Mapping> mapping;
        if (!row.mapping.isEmpty())
            mapping = exchange::Mapping::read(row.mapping, VisitsForm::PosetaDeca, QStringLiteral("institute.csv"));
        const exchange::ExchangeForm form = exchange::ExchangeForm::of(visitsForm(), mapping ? &*mapping : nullptr);
        const QJsonObject set = jsonOf(form);
        EXPECT_EQ(set[QLatin1String("idScheme")].toString(), QLatin1String(row.idScheme)) << row.what;
        for (const char* kind : {"dataElementIdScheme", "orgUnitIdScheme", "categoryOptionComboIdScheme",
                                 "dataSetIdScheme"}) {
            const bool listed = std::find_if(row.exceptions.begin(), row.exceptions.end(), [&](const char* k) {
                                    // string_view compares the characters; comparing the two char
                                    // pointers would compare addresses.
                                    return std::string_view(k) == kind;
                                }) != row.exceptions.end();
            // Checks absence as well as presence, so a scheme listed without need fails too.
            EXPECT_EQ(set.contains(QLatin1String(kind)), listed) << row.what << " " << kind;
            if (listed) {
                EXPECT_EQ(set[QLatin1String(kind)].toString(), QLatin1String("UID")) << row.what;
            }
        }
        // An ampersand inside an XML attribute is written as &amp;, and the search runs over the
        // raw document.
        EXPECT_TRUE(adxOf(form).contains("izv:importOptions=\"" + QByteArray(row.importOptions).replace("&", "&amp;") +
                                         '"'))
            << row.what << adxOf(form).toStdString();
    }
}

TEST(Documents, CarryEveryCountTheProvenanceAndNoOrgUnitIsRefused) {
    // A fixed moment with an offset of 7200 seconds, so the exported time must end in +02:00
    // whatever the zone of the machine.
    const QDateTime exported(QDate(2026, 7, 3), QTime(9, 30), QTimeZone(7200));
    const exchange::ExchangeForm form = exchange::ExchangeForm::of(visitsForm());
    // 42 is the register record, which must come back in both documents.
    const exchange::Provenance provenance{QStringLiteral("0.1"), exported, 42};

    QBuffer adx;
    adx.open(QIODevice::WriteOnly);
    ASSERT_TRUE(exchange::writeAdx(form, provenance, adx).ok);
    const QString xml = QString::fromUtf8(adx.data());
    EXPECT_TRUE(xml.contains(QLatin1String("<adx xmlns=\"urn:ihe:qrph:adx:2015\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QLatin1String("exported=\"2026-07-03T09:30:00+02:00\""))) << xml.toStdString();
    // The period comes from the form, 1 April to 30 June as P3M, and the complete date from the
    // day of export. A visits form has no attribute option combination here, because its
    // settlement stands on each value.
    EXPECT_TRUE(xml.contains(QLatin1String("<group orgUnit=\"4029575\" period=\"2026-04-01/P3M\" "
                                           "dataSet=\"visits-children\" completeDate=\"2026-07-03\" "
                                           "izv:programVersion=\"0.1\" izv:importOptions=\"idScheme=CODE\" "
                                           "izv:registerRecord=\"42\">")))
        << xml.toStdString();
    // The first cell holds 0 and must still be written: a zero is a count and not a gap.
    EXPECT_TRUE(xml.contains(QLatin1String("<dataValue dataElement=\"VC_col2\" settlement=\"grad\" value=\"0\"/>")))
        << xml.toStdString();
    // One data value for each of the form's 18 count cells.
    EXPECT_EQ(xml.count(QLatin1String("<dataValue ")), 18);

    QBuffer json;
    json.open(QIODevice::WriteOnly);
    ASSERT_TRUE(exchange::Dhis2::write(form, provenance, json).ok);
    const QJsonObject set = QJsonDocument::fromJson(json.data()).object();
    EXPECT_EQ(set[QLatin1String("period")].toString(), QLatin1String("2026Q2"));
    EXPECT_EQ(set[QLatin1String("orgUnit")].toString(), QLatin1String("4029575"));
    EXPECT_EQ(set[QLatin1String("completeDate")].toString(), QLatin1String("2026-07-03"));
    // Absent and not merely empty: toString would give an empty text in both cases.
    EXPECT_FALSE(set.contains(QLatin1String("attributeOptionCombo")));
    EXPECT_EQ(set[QLatin1String("izvestai")].toObject()[QLatin1String("registerRecord")].toInteger(), 42);
    const QJsonArray values = set[QLatin1String("dataValues")].toArray();
    // The next line reads element 17, so the length has to be right first.
    ASSERT_EQ(values.size(), 18);
    // The whole object is compared, so an extra field would fail. The last cell holds 17, written
    // as a string and not as a JSON number.
    EXPECT_EQ(values[17].toObject(), (QJsonObject{{QStringLiteral("dataElement"), QStringLiteral("VC_col7")},
                                                  {QStringLiteral("categoryOptionCombo"), QStringLiteral("gradselo")},
                                                  {QStringLiteral("value"), QStringLiteral("17")}}));

    reports::forms::FilledForm noNumber = visitsForm();
    // Blanks alone count as no number, and without a mapping there is nothing else to name the
    // organisation unit.
    noNumber.institution.mb_statistika = "  ";
    EXPECT_THROW(exchange::ExchangeForm::of(noNumber), exchange::ExchangeError);
    // A period DHIS2 does not store exactly leaves the device as it was, in both formats.
    exchange::ExchangeForm odd = form;
    // Changed on the finished form, so it is the writers themselves that have to notice the
    // period.
    odd.period = period(2026y / April / 5, 2026y / May / 3);
    QBuffer refused;
    refused.open(QIODevice::WriteOnly);
    // Both writers get the same open buffer, and the last check covers the two together: a refusal
    // must come before the first byte is written.
    EXPECT_FALSE(exchange::Dhis2::write(odd, provenance, refused).ok);
    EXPECT_FALSE(exchange::writeAdx(odd, provenance, refused).ok);
    EXPECT_TRUE(refused.data().isEmpty());
}

} // namespace
