/*
 * Counts a period's visits into the diagnosis rows of one or more morbidity forms and writes each
 * form's cells as texts. A run clears the tallies, chooses how to read, streams the visits through
 * MorbidityCounting, which finds each visit's rows and has the form's classifier add to them, and
 * then turns the tallies into cells. What differs between forms sits in a FormDefinition; the
 * forms of one run share a single read. An observer can widen that read to visits that count
 * nowhere. countCell goes the other way, from a cell's name to its place in the form.
 */
#include "reports/morbidity/morbidityrun.h"

#include "data/resultset.h"
#include "data/visitstream.h"
#include "demographics/agebandtally.h"
#include "demographics/reference.h"
#include "reports/morbidity/diagnosisgrouptable.h"
#include "reports/morbidity/rowlookup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <stdexcept>

namespace reports::morbidity {

namespace {

using demographics::TallyArrays;

using Classifier = demographics::BandCount (*)(TallyArrays&, int, const demographics::Reference&, std::string_view,
                            std::chrono::sys_days);
// A count column's tally array, indexed by row from 1.
using Column = const std::int32_t* (*)(const TallyArrays&);

// What sets one morbidity form apart from the others; the procedure is shared.
struct FormDefinition {
    std::string_view document;
    // A pointer to the catalogue's member, so the definition can be constant while each run brings
    // its own catalogue.
    data::Query data::QueryCatalogue::*query;
    const DiagnosisGroupTable& (*table)();
    // Called once for each row that a visit falls into. It adds to the tallies at that row index
    // and returns the band and sex it found.
    Classifier classify;
    // The birth days for which classify can count.
    demographics::BirthDays (*birthDays)(const demographics::Reference&);
    void (TallyArrays::*clear)();
    // Count columns 4 and up: the totals per sex, then each band from the youngest, male before female.
    std::vector<Column> columns;
    // The count cell of row i and column k is "memo" + (stride * i + offset + k).
    int stride;
    // The stride must be at least the number of count columns, or cells of neighbouring rows would
    // share a name.
    int offset;
};

// The lambda captures nothing, so it converts to the plain function pointer Column. It is a macro
// because the array's member name has to be pasted into the body.
#define IZV_COLUMN(array) [](const TallyArrays& t) { return t.array.data(); }

// The first call builds all three definitions, but they hold only pointers to the table functions,
// so no table is read until table() is called. The returned reference stays valid for the rest of
// the program.
const FormDefinition& definition(MorbidityForm form) {
    // Row 1 has columns 4 to 19 in memo70 (19 * 1 + 47 + 4) to memo85, and row 2 starts at memo89.
    // The names between them belong to no count cell.
    static const FormDefinition deca{
        "frxDeca",
        &data::QueryCatalogue::qIzvestajDeca,
        &generalMedicineTable,
        &demographics::calculate,
        &demographics::calculateBirthDays,
        &TallyArrays::clearGeneralMedicine,
        {IZV_COLUMN(V_M), IZV_COLUMN(V_Z), IZV_COLUMN(G2024_M), IZV_COLUMN(G2024_Z), IZV_COLUMN(G2534_M),
         IZV_COLUMN(G2534_Z), IZV_COLUMN(G3544_M), IZV_COLUMN(G3544_Z), IZV_COLUMN(G4554_M), IZV_COLUMN(G4554_Z),
         IZV_COLUMN(G5564_M), IZV_COLUMN(G5564_Z), IZV_COLUMN(G6574_M), IZV_COLUMN(G6574_Z), IZV_COLUMN(G75_M),
         IZV_COLUMN(G75_Z)},
        19,
        47};
    static const FormDefinition mladina{
        "frxMladina",
        &data::QueryCatalogue::qIzvestajMladina,
        &schoolTable,
        &demographics::calculate1,
        &demographics::calculate1BirthDays,
        &TallyArrays::clearSchoolChildrenAndYouth,
        {IZV_COLUMN(V_M), IZV_COLUMN(V_Z), IZV_COLUMN(G7_M), IZV_COLUMN(G7_Z), IZV_COLUMN(G79_M), IZV_COLUMN(G79_Z),
         IZV_COLUMN(G1014_M), IZV_COLUMN(G1014_Z), IZV_COLUMN(G1519_M), IZV_COLUMN(G1519_Z), IZV_COLUMN(G2024_M),
         IZV_COLUMN(G2024_Z), IZV_COLUMN(G25_M), IZV_COLUMN(G25_Z)},
        19,
        47};
    // Here the stride equals the 14 count columns, so the names have no gap: row 1 ends at
    // memo1049 (14 + 1018 + 17) and row 2 starts at memo1050.
    static const FormDefinition polDeca{
        "frxDeca1",
        &data::QueryCatalogue::qIzvestajPolDeca,
        &childrenTable,
        &demographics::calculate2,
        &demographics::calculate2BirthDays,
        &TallyArrays::clearChildren,
        {IZV_COLUMN(V_M), IZV_COLUMN(V_Z), IZV_COLUMN(M2_M), IZV_COLUMN(M2_Z), IZV_COLUMN(M35_M), IZV_COLUMN(M35_Z),
         IZV_COLUMN(M611_M), IZV_COLUMN(M611_Z), IZV_COLUMN(G12_M), IZV_COLUMN(G12_Z), IZV_COLUMN(G34_M),
         IZV_COLUMN(G34_Z), IZV_COLUMN(G56_M), IZV_COLUMN(G56_Z)},
        14,
        1018};
    switch (form) {
    case MorbidityForm::Deca: return deca;
    case MorbidityForm::Mladina: return mladina;
    case MorbidityForm::PolDeca: return polDeca;
    }
    throw std::logic_error("unknown morbidity form");
}

#undef IZV_COLUMN


// Column numbers are part of the cell names, so def.columns[k] is printed as column k + 4.
// writeCells and countCell must both use this constant.
constexpr int FirstCountColumn = 4;

// A count as the morbidity forms print it: the zero mark for zero.
std::string countText(std::int64_t count) { return count == 0 ? std::string("-") : std::to_string(count); }

// Sums first and writes afterwards, since a run's result keeps its cells in order: rows, chapter
// subtotals, grand totals, then the captions and dates.
CellTexts writeCells(const FormDefinition& def, const TallyArrays& tallies, const data::Institution& institution,
                     const MorbidityRequest& request, const DateWriter& writeDate) {
    const DiagnosisGroupTable& table = def.table();
    const int rowCount = static_cast<int>(table.rows.size());
    const std::size_t columnCount = def.columns.size();
    CellTexts cells;
    // Room for at least every cell pushed below, the last 5 being the caption and date cells, so
    // the vector does not grow while it is filled.
    cells.reserve(static_cast<std::size_t>(rowCount + 2) * columnCount + table.chapters.size() * columnCount + 5);

    // Chapter subtotals, then grand totals as the sum of the subtotals.
    std::vector<std::vector<std::int64_t>> subtotals(table.chapters.size(), std::vector<std::int64_t>(columnCount));
    // Adding up subtotals gives the right totals only because the chapters cover every row exactly
    // once; a row in two chapters would count twice. The sums are 64-bit while the tallies are
    // 32-bit.
    std::vector<std::int64_t> totals(columnCount);
    for (std::size_t c = 0; c < table.chapters.size(); ++c) {
        const ChapterRange& range = table.chapters[c];
        for (std::size_t k = 0; k < columnCount; ++k) {
            const std::int32_t* column = def.columns[k](tallies);
            std::int64_t sum = 0;
            for (int i = range.first; i <= range.last; ++i)
                sum += column[i];
            subtotals[c][k] = sum;
            totals[k] += sum;
        }
    }

    for (int i = 1; i <= rowCount; ++i) {
        for (std::size_t k = 0; k < columnCount; ++k) {
            const int column = FirstCountColumn + static_cast<int>(k);
            // The tally arrays are indexed by row from 1, so i goes in unchanged. Taking i - 1
            // would shift every count by one row.
            cells.push_back({"memo" + std::to_string(def.stride * i + def.offset + column),
                             countText(def.columns[k](tallies)[i])});
        }
    }
    for (std::size_t c = 0; c < table.chapters.size(); ++c) {
        for (std::size_t k = 0; k < columnCount; ++k) {
            const int column = FirstCountColumn + static_cast<int>(k);
            // A string on the left: GCC 12 at -O3 warns falsely (-Wrestrict) on a short literal + temporary string.
            cells.push_back({std::string("s").append(table.chapters[c].tag).append(std::to_string(column)),
                             countText(subtotals[c][k])});
        }
    }
    for (std::size_t k = 0; k < columnCount; ++k)
        // A string on the left: GCC 12 at -O3 warns falsely (-Wrestrict) on a short literal + temporary string.
        cells.push_back({std::string("v").append(std::to_string(FirstCountColumn + static_cast<int>(k))),
                         countText(totals[k])});

    cells.push_back({"GradSelo", std::string(settlementCaption(request.settlement))});
    cells.push_back({"lekar", request.doctor ? request.doctor->ime : std::string("Site lekari")});
    cells.push_back({"pzu", institution.naziv});
    cells.push_back({"dataod", writeDate(request.period.from)});
    cells.push_back({"datado", writeDate(request.period.to)});
    return cells;
}

// The birth days that any of the forms can count.
data::BirthDayRange countedBirthDays(std::span<const MorbidityForm> forms, const demographics::Reference& reference) {
    // The first form gives the starting range, so forms must not be empty. The statement is
    // shared, and a range taken from one form alone could leave out visits that another form
    // counts.
    demographics::BirthDays counted = definition(forms[0]).birthDays(reference);
    for (MorbidityForm form : forms)
        counted = demographics::spanning(counted, definition(form).birthDays(reference));
    return {counted.first, counted.end};
}

// The first form's query with the request's filter and period: the forms' queries give the same
// rows, the first one is read.
data::Query& filteredQuery(std::span<const MorbidityForm> forms, data::QueryCatalogue& catalogue,
                           const MorbidityRequest& request) {
    // This is the catalogue's own query, changed in place. The filter and both dates are set on
    // every call, so nothing of an earlier request's choice is relied on; readFor then takes a
    // copy.
    data::Query& query = catalogue.*definition(forms[0]).query;
    std::optional<std::string> doctorCode;
    if (request.doctor)
        doctorCode = request.doctor->lekar_s;
    data::applyMorbidityFilter(query, doctorCode, request.settlement);
    query.bindDate("datumod", request.period.from);
    query.bindDate("datumdo", request.period.to);
    return query;
}

// How a run reads its visits: the statement's query, fields, birth days and order, and whether it
// reads the whole period and decides kind of service, doctor and settlement itself.
struct Read {
    data::Query query;
    data::VisitField fields;
    std::optional<data::BirthDayRange> birthDays;
    data::VisitOrder order;
    bool wholePeriod;
};

// Chooses between three reads. Without a wish for every visit, the server filters and limits the
// birth days to those the forms can count. With everyVisit the birth-day limit goes, so visits
// outside all age bands arrive too. If visits without an insured person are also wanted, the whole
// period is read and MorbidityCounting::takes does the filtering.
Read readFor(std::span<const MorbidityForm> forms, data::QueryCatalogue& catalogue, const MorbidityRequest& request,
             const VisitObserver* observer) {
    const bool everyVisit = observer && observer->everyVisit();
    // The observer's fields are added to those the counting needs and never replace them.
    const data::VisitField heard = observer ? observer->fields() : data::VisitField{};
    const data::VisitOrder order = observer ? observer->order() : data::VisitOrder::Any;
    // The visits of no insured person come only through a left join, which a condition on the
    // person in the WHERE clause would undo: the doctor and settlement are then decided here.
    if (everyVisit && observer->visitsWithoutInsuredPerson())
        return {periodVisits(request, true),
                data::MorbidityFields | takenFields(request) | data::VisitField::NoInsuredPerson | heard,
                std::nullopt, order, true};
    return {filteredQuery(forms, catalogue, request), data::MorbidityFields | heard,
            everyVisit ? std::nullopt
                       : std::optional(countedBirthDays(forms, demographics::Reference(request.period.to))),
            order, false};
}

// The same two kinds stand in the statement of unreadableSexDigits; a change to one needs the
// other.
bool isFirstVisit(std::string_view vidnausluga) { return vidnausluga == "1" || vidnausluga == "2"; }

bool sameLetters(std::string_view a, std::string_view b) {
    // The lengths are compared first because std::equal reads as many characters of b as a has.
    // The casts keep tolower from getting a negative value.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The decimal number that a name ends with after prefix (any letter case), or -1.
long numberAfter(std::string_view name, std::string_view prefix) {
    // A name that is only the prefix has no number, hence <= and not <. With the prefix "memo",
    // "Memo70" gives 70, while "memo" and "memo7x" give -1.
    if (name.size() <= prefix.size() || !sameLetters(name.substr(0, prefix.size()), prefix))
        return -1;
    long value = 0;
    for (char c : name.substr(prefix.size())) {
        // Testing the value before it grows keeps it at 1000009 or less, which fits a 32-bit long
        // however many digits the name has.
        if (c < '0' || c > '9' || value > 100000)
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// Built once per table, on first use.
const RowLookup& rowLookup(MorbidityForm form) {
    // The first call passes all three declarations and so builds the lookups of all three forms.
    // MorbidityCounting keeps pointers to them, which is why they must live as long as the
    // program.
    static const RowLookup deca(generalMedicineTable());
    static const RowLookup mladina(schoolTable());
    static const RowLookup polDeca(childrenTable());
    switch (form) {
    case MorbidityForm::Deca: return deca;
    case MorbidityForm::Mladina: return mladina;
    case MorbidityForm::PolDeca: return polDeca;
    }
    throw std::logic_error("unknown morbidity form");
}

const DiagnosisGroupTable& groupTable(MorbidityForm form) { return definition(form).table(); }

data::Query periodVisits(const MorbidityRequest& request, bool withoutPerson) {
    data::Query query = withoutPerson ? data::periodVisitsOfAnyPersonQuery() : data::periodVisitsQuery();
    query.bindDate("datumod", request.period.from);
    query.bindDate("datumdo", request.period.to);
    // Bound under the same condition under which takenFields asks for OfChosenDoctor, so both must
    // be given the same request.
    if (request.doctor)
        query.bindText(data::DoctorParam, request.doctor->lekar_s);
    return query;
}

// The fields that MorbidityCounting::takes reads to decide kind of service, settlement and doctor.
// A new condition there needs its field here.
data::VisitField takenFields(const MorbidityRequest& request) {
    const data::VisitField taken = data::VisitField::VidNaUsluga | data::VisitField::MestoS;
    return request.doctor ? taken | data::VisitField::OfChosenDoctor : taken;
}

// Undoes the naming of writeCells. None for a name that is no count cell of this form, such as
// "pzu" or a memo number in a gap between rows.
std::optional<CountCell> countCell(MorbidityForm form, std::string_view name) {
    const FormDefinition& def = definition(form);
    const DiagnosisGroupTable& table = def.table();
    const int lastColumn = FirstCountColumn + static_cast<int>(def.columns.size()) - 1;
    // numberAfter's -1 for no match also fails this test, so the callers below need no separate
    // check.
    const auto isColumn = [&](long column) { return column >= FirstCountColumn && column <= lastColumn; };

    if (const long memo = numberAfter(name, "memo"); memo >= 0) {
        // The first count column is taken off before the division so that a row's last columns
        // stay in their row. With stride 14 and offset 1018, memo1049 leaves 27, which gives row 1
        // and column 1049 - 1018 - 14 = 17. Dividing 31 instead would give row 2.
        const long rest = memo - def.offset - FirstCountColumn;
        if (rest < 0)
            return std::nullopt;
        const long row = rest / def.stride;
        const long column = memo - def.offset - def.stride * row;
        // Memo numbers just before the first row give row 0. In a form with stride 19 and 16
        // columns, memo86 gives column 20. Both are refused here.
        if (row >= 1 && row <= static_cast<long>(table.rows.size()) && isColumn(column))
            return CountCell{CountCell::Kind::Row, static_cast<int>(row), 0, static_cast<int>(column)};
        return std::nullopt;
    }
    if (const long column = numberAfter(name, "v"); isColumn(column))
        return CountCell{CountCell::Kind::Total, 0, 0, static_cast<int>(column)};
    for (std::size_t c = 0; c < table.chapters.size(); ++c) {
        // A string on the left: GCC 12 at -O3 warns falsely (-Wrestrict) on a short literal + temporary string.
        const std::string prefix = std::string("s").append(table.chapters[c].tag);
        // Tags differ in length ("s14" is tag "1", column 4; "s0114" tag "011", column 4): a column
        // is written without a leading zero.
        if (name.size() > prefix.size() && name[prefix.size()] != '0') {
            if (const long column = numberAfter(name, prefix); isColumn(column))
                return CountCell{CountCell::Kind::Subtotal, 0, c, static_cast<int>(column)};
        }
    }
    return std::nullopt;
}

// True when the visit falls into at least one row of the form and its birth day is one the form
// can count. The reference must come from the period's last day, as in a run, for the answer to
// agree with the counting.
bool readsSex(MorbidityForm form, const demographics::Reference& reference, const data::VisitRow& row) {
    return !rowLookup(form).rows(row.s_dija, row.s_dija2).empty() &&
           definition(form).birthDays(reference).contains(row.dat_r);
}

// Builds the error for the caller to throw, adding the earliest matching visit so that the record
// can be found. It sends a query of its own, since the stop carries neither the day nor the
// doctor.
UnreadableSexDigits unreadableSexDigits(const data::Connection& connection, const SexDigitsStop& stop,
                                        const data::Period& period) {
    // The left join keeps a visit whose doctor code is not in lekari. Joining text with a null
    // gives null, so coalesce makes the name empty if either part is missing.
    data::Query query("visit", {"select pregledi1.data, pregledi1.lekar_s,",
                                " coalesce(rtrim(lekari.pre) || ' ' || rtrim(lekari.ime), '') as ime",
                                "from pregledi1 left join lekari on lekari.lekar_s = pregledi1.lekar_s",
                                "where pregledi1.mb = :mb and pregledi1.data between :datumod and :datumdo",
                                "and pregledi1.vidnausluga in ('1', '2') and pregledi1.s_dija = :dija",
                                "order by pregledi1.data limit 1"});
    query.bindText("mb", stop.mb);
    query.bindText("dija", stop.s_dija);
    query.bindDate("datumod", period.from);
    query.bindDate("datumdo", period.to);
    const data::ResultSet result(connection, query);
    // Stays empty when no row is found or its date cannot be read; the error is returned all the
    // same.
    std::optional<UnreadableSexDigits::Visit> visit;
    if (result.rows() > 0) {
        if (const auto day = data::parseIsoDate(result.text(0, result.column("data"))))
            visit = UnreadableSexDigits::Visit{*day, result.text(0, result.column("lekar_s")),
                                               result.text(0, result.column("ime"))};
    }
    return UnreadableSexDigits(stop.error, stop.mb, visit);
}

std::string_view documentName(MorbidityForm form) { return definition(form).document; }

std::string_view settlementCaption(data::Settlement settlement) {
    switch (settlement) {
    case data::Settlement::Grad: return "Grad";
    case data::Settlement::Selo: return "Selo";
    case data::Settlement::GradSelo: return "Grad i Selo";
    }
    return "Grad i Selo";
}

// Clears the caller's tallies and keeps pointers to them, so they must stay in place until finish.
// There may be more tallies than forms; the surplus is not touched. Ages refer to the period's
// last day.
MorbidityCounting::MorbidityCounting(std::span<const MorbidityForm> forms, std::span<TallyArrays> tallies,
                                     const MorbidityRequest& request)
    : m_forms(forms), m_tallies(tallies), m_request(request), m_reference(request.period.to) {
    if (forms.empty())
        throw std::logic_error("no morbidity form");
    if (tallies.size() < forms.size())
        throw std::logic_error("one set of tallies per morbidity form");
    for (std::size_t f = 0; f < forms.size(); ++f) {
        const FormDefinition& def = definition(forms[f]);
        (tallies[f].*def.clear)();
        m_counting.push_back({&rowLookup(forms[f]), def.classify, &tallies[f]});
    }
}

data::BirthDayRange MorbidityCounting::birthDays() const { return countedBirthDays(m_forms, m_reference); }

// Needed only for a read of the whole period, where the server has not applied these conditions.
// ofChosenDoctor is looked at only when a doctor is chosen, because only then is that field
// requested.
bool MorbidityCounting::takes(const data::VisitRow& row) const {
    return isFirstVisit(row.vidnausluga) && (!m_request.doctor || row.ofChosenDoctor) &&
           data::settlementAdmits(m_request.settlement, row.mesto_s);
}

// A diagnosis may belong to several rows, and each of them is counted. If classify throws, the
// rows counted before it keep their additions, so the tallies are then no usable result.
void MorbidityCounting::count(const data::VisitRow& row) {
    for (const Counting& c : m_counting) {
        for (int index : c.lookup->rows(row.s_dija, row.s_dija2))
            c.classify(*c.tallies, index, m_reference, row.mb, row.dat_r);
    }
}

void MorbidityCounting::count(const data::VisitRow& row, VisitObserver& observer) {
    // One array serves all the forms in turn, so an observer must not keep the span after its call
    // returns. The lookup must not give more than MaxRows rows for a visit.
    std::array<RowCount, RowLookup::MaxRows> counted;
    for (std::size_t f = 0; f < m_counting.size(); ++f) {
        const Counting& c = m_counting[f];
        std::size_t n = 0;
        for (int index : c.lookup->rows(row.s_dija, row.s_dija2)) {
            const demographics::BandCount band = c.classify(*c.tallies, index, m_reference, row.mb, row.dat_r);
            counted[n++] = {index, band.band, band.female};
        }
        // Called for each form even when n is 0, which is how the observer learns of a visit whose
        // diagnosis is in no row. f is the form's position in the run's list.
        observer.morbidityVisit(f, row, std::span<const RowCount>(counted.data(), n));
    }
}

// Reads the tallies as they stand, so it belongs after the last visit. The results are in the
// order of the forms.
std::vector<CellTexts> MorbidityCounting::finish(const data::Institution& institution,
                                                 const DateWriter& writeDate) const {
    std::vector<CellTexts> results;
    for (std::size_t f = 0; f < m_forms.size(); ++f)
        results.push_back(writeCells(definition(m_forms[f]), m_tallies[f], institution, m_request, writeDate));
    return results;
}

std::vector<CellTexts> runMorbidityForms(std::span<const MorbidityForm> forms, const data::Connection& connection,
                                         data::QueryCatalogue& catalogue, const data::Institution& institution,
                                         std::span<TallyArrays> tallies, const MorbidityRequest& request,
                                         const DateWriter& writeDate, VisitObserver* observer) {
    // Returns before the constructor, which would throw for an empty list, and before anything is
    // read.
    if (forms.empty())
        return {};
    MorbidityCounting counting(forms, tallies, request);
    const Read read = readFor(forms, catalogue, request, observer);
    std::optional<SexDigitsStop> stopped;
    {
        // The stream lives only in this block, so it is gone before unreadableSexDigits sends its
        // own query on the same connection.
        data::VisitStream stream(connection, read.query, read.fields, read.birthDays, read.order);
        data::VisitRow row;
        try {
            if (!observer) {
                // The server applies the kind of service, the doctor and the settlement: every row counts.
                while (stream.next(row))
                    counting.count(row);
            } else if (!read.wholePeriod) {
                while (stream.next(row))
                    counting.count(row, *observer);
            } else {
                while (stream.next(row)) {
                    // Tested before takes, so these visits reach the observer whatever their kind
                    // of service, doctor or settlement, and they never reach the tallies.
                    if (row.noInsuredPerson)
                        observer->visitWithoutInsuredPerson(row);
                    else if (counting.takes(row))
                        counting.count(row, *observer);
                }
            }
        } catch (const demographics::ConversionError& e) {
            // The texts are copied because the row ends with the block. Throwing from here would
            // need the second query while the stream is still open, so the error is only noted.
            stopped = SexDigitsStop{e, std::string(row.mb), std::string(row.s_dija)};
        }
    }
    if (stopped)
        throw unreadableSexDigits(connection, *stopped, request.period);
    return counting.finish(institution, writeDate);
}

// Goes through the same readFor as a run, so the text matches what a run with the same request and
// observer would send. Like a run, it may change the catalogue's query. Unlike a run, it refuses
// an empty list of forms.
std::string morbidityStatement(std::span<const MorbidityForm> forms, const data::Connection& connection,
                               data::QueryCatalogue& catalogue, const MorbidityRequest& request,
                               const VisitObserver* observer) {
    if (forms.empty())
        throw std::logic_error("no morbidity form");
    const Read read = readFor(forms, catalogue, request, observer);
    return data::VisitStream::statement(connection, read.query, read.fields, read.birthDays, read.order);
}

CellTexts runMorbidity(MorbidityForm form, const data::Connection& connection, data::QueryCatalogue& catalogue,
                       const data::Institution& institution, TallyArrays& tallies, const MorbidityRequest& request,
                       const DateWriter& writeDate, VisitObserver* observer) {
    const MorbidityForm forms[] = {form};
    // One form gives exactly one result, so front() exists, and it is moved out before the
    // temporary vector goes. The caller's tallies serve as a span of one and hold the counts
    // afterwards.
    return std::move(runMorbidityForms(forms, connection, catalogue, institution, std::span<TallyArrays>(&tallies, 1),
                                       request, writeDate, observer)
                         .front());
}

} // namespace reports::morbidity
