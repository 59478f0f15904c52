// The ages the account and the preview's headings give for each age column are those the
// forms' classifiers count, and they head the columns of the forms' own templates.
#include "data/query.h"
#include "demographics/agebandtally.h"
#include "demographics/visittally.h"
#include "reportdoc/templates/templates.h"
#include "reports/audit/agecolumns.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using namespace std::chrono;
using reports::audit::AgeColumn;
using reports::audit::Form;
using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

// Both tests loop over this list, so a form left out of it goes unchecked without any failure.
const Form AllForms[] = {MorbidityForm::Deca,          MorbidityForm::Mladina,       MorbidityForm::PolDeca,
                         VisitsForm::PosetaOrdinacija, VisitsForm::PosetaMladina,    VisitsForm::PosetaDeca};

// The columns (positions in formAges(form).columns) that a first visit of a man born on that day
// adds to.
std::set<std::size_t> columnsCounting(const Form& form, const demographics::Reference& reference, sys_days born) {
    std::set<std::size_t> columns;
    if (const auto* m = std::get_if<MorbidityForm>(&form)) {
        // Each call starts a fresh tally, so nothing counted for an earlier birth day can change
        // the answer. The man's number stays the same while `born` varies, so the tests pass only
        // if the band follows `born` and not the date digits of the number.
        auto tally = std::make_unique<demographics::TallyArrays>();
        const std::string_view man = "1506994450004";
        const demographics::BandCount count = *m == MorbidityForm::Deca ? demographics::calculate(*tally, 1, reference, man, born)
                                              : *m == MorbidityForm::Mladina
                                                  ? demographics::calculate1(*tally, 1, reference, man, born)
                                                  : demographics::calculate2(*tally, 1, reference, man, born);
        // Band n means the total, column 0, and column n: band 3 gives {0, 3}. A man whom the form
        // puts in no band gives an empty set.
        if (count.band > 0)
            columns = {0, static_cast<std::size_t>(count.band)};
        return columns;
    }
    demographics::VisitCounters c;
    // A counter's position here becomes its column number, so each list must keep the order of
    // formAges(form).columns, total first. A swap would test one column's ages against another's
    // counter.
    std::vector<const std::int32_t*> counters;
    switch (std::get<VisitsForm>(form)) {
    case VisitsForm::PosetaOrdinacija:
        demographics::calculate5(c, reference, born, true, true, "1", "00");
        counters = {&c.vkupno_grad};
        break;
    case VisitsForm::PosetaMladina:
        demographics::calculate4(c, reference, born, true, true);
        counters = {&c.vkupno_grad,          &c.do_devet_grad,           &c.do_cetirinaeset_grad,
                    &c.do_devetnaeset_grad, &c.do_dvaeseticetiri_grad, &c.od_24_27_grad};
        break;
    case VisitsForm::PosetaDeca:
        demographics::calculate3(c, reference, born, true, true);
        counters = {&c.vkupno_grad, &c.do_nula_grad, &c.do_dve_grad, &c.do_pet_grad, &c.do_sest_grad};
        break;
    }
    // Several counters may rise for one visit, the total among them, so every counter is looked
    // at.
    for (std::size_t i = 0; i < counters.size(); ++i)
        if (*counters[i] > 0)
            columns.insert(i);
    return columns;
}

std::string nameOf(const Form& form) {
    if (const auto* m = std::get_if<MorbidityForm>(&form))
        return std::string(reports::morbidity::documentName(*m));
    return std::string(reports::visits::documentName(std::get<VisitsForm>(form)));
}

TEST(AgeColumns, EachColumnsAgesAreThoseItsFormCounts) {
    // Month ends are the hard days for counting ages in months: the month reached may have no
    // 29th, 30th or 31st, as six months before 31 December 2025 falls in June, which has 30 days.
    for (const year_month_day day : {2024y / 6 / 30, 2024y / 2 / 29, 2025y / 12 / 31}) {
        const demographics::Reference reference(day);
        for (const Form& form : AllForms) {
            const reports::audit::FormAges& ages = reports::audit::formAges(form);
            ASSERT_FALSE(ages.columns.empty());
            // The first column is the total, over every age the form counts.
            EXPECT_EQ(ages.columns.front().ages, ages.counted) << nameOf(form);
            for (std::size_t i = 0; i < ages.columns.size(); ++i) {
                const AgeColumn& column = ages.columns[i];
                SCOPED_TRACE(nameOf(form) + " " + column.heading + " " + data::isoDate(day));
                const auto counts = [&](sys_days born) { return columnsCounting(form, reference, born).contains(i); };
                // Exactly `from` months old counts; a day younger does not (under 0 months: born
                // after the period's last day).
                EXPECT_TRUE(counts(reference.shifted(column.ages.from)));
                // A later birth day is a younger patient. With `from` 0 and the period ending on
                // 30 June 2024, this is a child born on 1 July 2024, counted only where
                // `bornLater` is set.
                EXPECT_EQ(counts(reference.shifted(column.ages.from) + days(1)),
                          column.ages.from == 0 && column.ages.bornLater);
                // The upper limit is probed on three neighbouring days: exactly `beyond` months
                // old counts only with `beyondIncluded`, a day younger must count and a day older
                // must not. A column without `beyond` gets no upper check.
                if (column.ages.beyond) {
                    EXPECT_EQ(counts(reference.shifted(*column.ages.beyond)), column.ages.beyondIncluded);
                    EXPECT_TRUE(counts(reference.shifted(*column.ages.beyond) + days(1)));
                    EXPECT_FALSE(counts(reference.shifted(*column.ages.beyond) - days(1)));
                }
            }
        }
    }
}

TEST(AgeColumns, TheirCellsHeadTheColumnsOfTheFormsTemplates) {
    for (const Form& form : AllForms) {
        const std::string name = nameOf(form);
        // The last branch takes any name not listed above it, so a form added to AllForms needs
        // its own branch here or it is checked against the template of frxPosetaDeca.
        const reportdoc::Document document = name == "frxDeca"               ? reportdoc::frxDeca()
                                             : name == "frxMladina"          ? reportdoc::frxMladina()
                                             : name == "frxDeca1"            ? reportdoc::frxDeca1()
                                             : name == "frxPosetaOrdinacija" ? reportdoc::frxPosetaOrdinacija()
                                             : name == "frxPosetaMladina"    ? reportdoc::frxPosetaMladina()
                                                                             : reportdoc::frxPosetaDeca();
        EXPECT_EQ(reports::audit::formOfDocument(name), form);
        for (const AgeColumn& column : reports::audit::formAges(form).columns) {
            SCOPED_TRACE(name + " " + column.heading);
            ASSERT_FALSE(column.cells.empty());
            // The first cell is the heading, as the form prints it.
            const reportdoc::Cell* heading = document.findCell(column.cells.front());
            // Fatal, since the next line reads through the pointer.
            ASSERT_NE(heading, nullptr);
            EXPECT_EQ(heading->text, column.heading);
            for (const std::string& cell : column.cells) {
                EXPECT_NE(document.findCell(cell), nullptr) << cell;
                // Compared by address: ageColumnOf must return the very element of
                // formAges(form).columns, not an equal copy. This also fails if two columns of a
                // form claim the same cell, as the lookup can return only one of them.
                EXPECT_EQ(reports::audit::ageColumnOf(form, cell), &column) << cell;
            }
        }
        // A cell that heads no age column gives null, and below an unknown document name gives no
        // form.
        EXPECT_EQ(reports::audit::ageColumnOf(form, "datumdo"), nullptr);
    }
    EXPECT_EQ(reports::audit::formOfDocument("frxNothing"), std::nullopt);
}

} // namespace
