/*
 * Tells which cells of a form stand for which age range. Each form has a table, built once on the
 * first call and then kept for the life of the program, so the references and pointers handed out
 * stay valid. formAges picks the table of a form, ageColumnOf searches it for a cell, and
 * formOfDocument finds the form from a document name. Ages are in months: 240 is 20 years.
 */
#include "reports/audit/agecolumns.h"

#include <algorithm>
#include <cctype>

namespace reports::audit {

namespace {

using morbidity::MorbidityForm;
using visits::VisitsForm;

AgeRange band(int from, int beyond) { return {from, beyond}; }

// A morbidity form's columns: the total ("Vkupno") over every age the form counts, then one band
// per pair of columns (males, females) from column 6. Every page after the first repeats the
// column numbers ("Page2Column6"); the first page heads the columns with the band and the sexes.
FormAges morbidityAges(int pages, AgeRange counted, const std::vector<std::pair<std::string, AgeRange>>& bands) {
    FormAges ages{counted, {}};
    // The first entry takes columns 4 and 5, so the total has to lead the list for the bands to
    // start at 6. With 13 pages the third entry of generalMorbidity gets columns 8 and 9:
    // HeadBand8, then HeadSex8 with Page1Column8 to Page13Column8, then the same for 9, 29 names
    // in all.
    int column = 4;
    for (const auto& [heading, range] : bands) {
        AgeColumn c{heading, {"HeadBand" + std::to_string(column)}, range, false};
        for (int sex = column; sex <= column + 1; ++sex) {
            c.cells.push_back("HeadSex" + std::to_string(sex));
            for (int page = 1; page <= pages; ++page)
                c.cells.push_back("Page" + std::to_string(page) + "Column" + std::to_string(sex));
        }
        ages.columns.push_back(std::move(c));
        column += 2;
    }
    return ages;
}

const FormAges& generalMorbidity() {
    // Declared before the table, which uses it for the total. The last band ends where this range
    // ends and repeats its flags, so the two must change together.
    static const AgeRange counted{240, 1560, true, false};
    static const FormAges ages =
        morbidityAges(13, counted,
                      {{"Vkupno", counted},
                       {"20-24g.", band(240, 288)},
                       {"25-34 g.", band(288, 408)},
                       {"35-44 g.", band(408, 528)},
                       {"45-54 g.", band(528, 648)},
                       {"55-64 g.", band(648, 768)},
                       {"65-74 g.", band(768, 888)},
                       {"75i pove}e", {888, 1560, true, false}}});
    return ages;
}

const FormAges& schoolMorbidity() {
    // Begins a year below schoolVisits, 72 months against 84, which is why this form has one band
    // more at the start.
    static const AgeRange counted = band(72, 324);
    static const FormAges ages = morbidityAges(13, counted,
                                               {{"Vkupno", counted},
                                                {"do 7 g.", band(72, 84)},
                                                {"7-9 g.", band(84, 108)},
                                                {"10-14 g.", band(108, 168)},
                                                {"15-19 g.", band(168, 228)},
                                                {"20-24 g.", band(228, 288)},
                                                {"25g. i pove}e", band(288, 324)}});
    return ages;
}

const FormAges& childrenMorbidity() {
    // Here it is the first band, from 0, that repeats the flags of the whole range.
    static const AgeRange counted{0, 72, false, true};
    static const FormAges ages = morbidityAges(10, counted,
                                               {{"Vkupno", counted},
                                                {"do 2 mes.", {0, 2, false, true}},
                                                {"3-5 mes.", band(2, 5)},
                                                {"6-11 mes.", band(5, 11)},
                                                {"1-2 god.", band(11, 24)},
                                                {"3-4 god.", band(24, 48)},
                                                {"5-6 god.", band(48, 72)}});
    return ages;
}

// The visits forms: the total column and the first visits by age, with their column numbers.
const FormAges& generalVisits() {
    // This table has no columns by age, so only Memo7 and Memo10 lead to a range.
    static const AgeRange counted{240, 1800, true, false};
    static const FormAges ages{counted, {{"Vkupno", {"Memo7", "Memo10"}, counted, false}}};
    return ages;
}

const FormAges& schoolVisits() {
    static const AgeRange counted = band(84, 324);
    // The last member is true where a column holds first visits only. The bands follow one another
    // without a gap from 84 to 324.
    static const FormAges ages{counted,
                               {{"Vkupno", {"Memo7", "Memo10"}, counted, false},
                                {"7 - 9", {"Memo12", "Memo18"}, band(84, 108), true},
                                {"10 - 14", {"Memo13", "Memo19"}, band(108, 168), true},
                                {"15 - 19", {"Memo14", "Memo20"}, band(168, 228), true},
                                {"20 - 24", {"Memo16", "Memo21"}, band(228, 288), true},
                                // Every visit of these ages, first or not.
                                {">25", {"Memo31", "Memo32"}, band(288, 324), false}}};
    return ages;
}

const FormAges& childrenVisits() {
    // Cut at 12, 24, 60 and 72 months, unlike childrenMorbidity, so the two tables cannot share
    // their bands.
    static const AgeRange counted{0, 72, false, true};
    static const FormAges ages{counted,
                               {{"VKUPNO", {"Memo7", "Memo10"}, counted, false},
                                {"0 god", {"Memo12", "Memo18"}, {0, 12, false, true}, true},
                                {"1 - 2", {"Memo13", "Memo19"}, band(12, 24), true},
                                {"3 - 5", {"Memo14", "Memo20"}, band(24, 60), true},
                                {"6 god", {"Memo16", "Memo21"}, band(60, 72), true}}};
    return ages;
}

// Compares without regard to case. Names of different length are unequal, so MEMO7 finds Memo7 but
// not Memo70; the cast is needed because tolower is undefined for negative char values.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

const FormAges& formAges(const Form& form) {
    // Each morbidity form returns from this block. One added to the enum without a case here would
    // fall through to std::get, which throws for a variant that holds the other type.
    if (const auto* m = std::get_if<MorbidityForm>(&form)) {
        switch (*m) {
        case MorbidityForm::Deca: return generalMorbidity();
        case MorbidityForm::Mladina: return schoolMorbidity();
        case MorbidityForm::PolDeca: return childrenMorbidity();
        }
    }
    switch (std::get<VisitsForm>(form)) {
    case VisitsForm::PosetaOrdinacija: return generalVisits();
    case VisitsForm::PosetaMladina: return schoolVisits();
    case VisitsForm::PosetaDeca: return childrenVisits();
    }
    return generalVisits();
}

std::optional<Form> formOfDocument(std::string_view documentName) {
    // Unlike cell names, document names must match exactly, case included.
    for (const MorbidityForm form : morbidity::AllMorbidityForms)
        if (morbidity::documentName(form) == documentName)
            return form;
    for (const VisitsForm form : visits::AllVisitsForms)
        if (visits::documentName(form) == documentName)
            return form;
    return std::nullopt;
}

// The first column that lists the cell wins; a cell that belongs to no age column gives nullptr.
const AgeColumn* ageColumnOf(const Form& form, std::string_view cellName) {
    for (const AgeColumn& column : formAges(form).columns)
        for (const std::string& cell : column.cells)
            if (sameName(cell, cellName))
                return &column;
    return nullptr;
}

} // namespace reports::audit
