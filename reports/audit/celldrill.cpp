/*
 * Finds the single visits that make up one count cell of a filled form by running the form again
 * with an observer attached. CellMatcher resolves the cell's name once and then says how much a
 * given visit adds to that cell. Drill receives each visit from the run, asks the matcher, and
 * passes one Addition to the sink for each unit added, counting as it goes. explainCell returns
 * that count, while explainStatement builds the same Drill only to obtain the statement text.
 */
#include "reports/audit/celldrill.h"

#include "demographics/tallyarrays.h"
#include "demographics/visitcounters.h"
#include "reports/visitobserver.h"

#include <array>
#include <memory>
#include <stdexcept>

namespace reports::audit {

namespace {

using morbidity::MorbidityForm;
using visits::VisitsForm;

constexpr data::VisitField DrillFields = data::VisitField::Mb | data::VisitField::SDija | data::VisitField::SDija2 |
                                         data::VisitField::VidNaUsluga | data::VisitField::Data |
                                         data::VisitField::DatRMissing | data::VisitField::MestoS |
                                         data::VisitField::LekarS1 | data::VisitField::PatientName;

// Copies the row's texts into strings of its own, so a sink may keep an Addition after the run has
// moved on to the next row.
Addition additionOf(const data::VisitRow& row, int formRow) {
    Addition a;
    a.visitDay = std::chrono::year_month_day(row.data);
    a.personalNumber = std::string(row.mb);
    a.name = std::string(row.ime);
    a.registeredDoctor = std::string(row.lekar_s_1);
    a.settlement = row.mesto_s;
    if (!row.dat_r_missing)
        a.birthDay = std::chrono::year_month_day(row.dat_r);
    a.category = std::string(row.s_dija);
    a.subdivision = std::string(row.s_dija2);
    a.kind = std::string(row.vidnausluga);
    a.row = formRow;
    return a;
}

// The additions behind one count cell, handed to the sink as the run reads them.
class Drill : public VisitObserver {
public:
    // The matcher is built here, so a name that is no count cell throws before anything is read.
    // The sink is held by reference and must outlive the Drill.
    Drill(const Form& form, std::string_view cell, const std::function<void(const Addition&)>& sink)
        : m_matcher(form, cell), m_sink(sink) {}

    data::VisitField fields() const override { return DrillFields; }
    data::VisitOrder order() const override { return data::VisitOrder::DayThenNumber; }

    void morbidityVisit(std::size_t, const data::VisitRow& row, std::span<const RowCount> rows) override {
        for (const RowCount& counted : rows) {
            // Rows go to the matcher one at a time, so that each Addition can carry its own row.
            // For a subtotal over rows 5 to 9, a visit counted in rows 6 and 8 gives two
            // additions, with row 6 and then row 8.
            for (std::int64_t n = m_matcher.additions(std::span<const RowCount>(&counted, 1)); n > 0; --n) {
                ++m_count;
                m_sink(additionOf(row, counted.row));
            }
        }
    }

    void visitsVisit(std::size_t, const data::VisitRow& row, bool, const demographics::VisitCounters& added) override {
        // A visit that adds 2 to the cell reaches the sink twice with equal contents, which keeps
        // the number of additions equal to the amount added.
        for (std::int64_t n = m_matcher.additions(added); n > 0; --n) {
            ++m_count;
            m_sink(additionOf(row, 0));
        }
    }

    std::int64_t count() const { return m_count; }

private:
    CellMatcher m_matcher;
    const std::function<void(const Addition&)>& m_sink;
    std::int64_t m_count = 0;
};

std::string noDate(std::chrono::year_month_day) {
    return {};
}

} // namespace

bool isCountCell(const Form& form, std::string_view cell) {
    if (const auto* m = std::get_if<MorbidityForm>(&form))
        return morbidity::countCell(*m, cell).has_value();
    return visits::countCell(std::get<VisitsForm>(form), cell).has_value();
}

// The text is compared first, so names are looked up only for cells that show something else. An
// empty text in a count cell is not zero here; a form without count cells gives true.
bool countsAllZero(const Form& form, const CellTexts& cells) {
    for (const CellText& cell : cells) {
        if (cell.text != "-" && cell.text != "0" && isCountCell(form, cell.name))
            return false;
    }
    return true;
}

CellMatcher::CellMatcher(const Form& form, std::string_view cell) : m_form(form) {
    if (const auto* m = std::get_if<MorbidityForm>(&form)) {
        const std::optional<morbidity::CountCell> found = morbidity::countCell(*m, cell);
        if (!found)
            throw std::invalid_argument("not a count cell of the form: " + std::string(cell));
        m_morbidityCell = *found;
        // Only a subtotal needs a row range. Both ends belong to it, and for the other kinds the
        // range stays 0 and is not consulted.
        if (found->kind == morbidity::CountCell::Kind::Subtotal) {
            const morbidity::ChapterRange& range = morbidity::groupTable(*m).chapters[found->chapter];
            m_first = range.first;
            m_last = range.last;
        }
        return;
    }
    const std::optional<std::size_t> found = visits::countCell(std::get<VisitsForm>(form), cell);
    if (!found)
        throw std::invalid_argument("not a count cell of the form: " + std::string(cell));
    m_visitsCell = *found;
}

bool CellMatcher::inCell(const RowCount& counted) const {
    // Band 0 marks a row that added nothing, so it has to be turned away before columns are
    // derived from the band.
    if (counted.band == 0)
        return false;
    // One counted row adds to two columns, given by its band and sex; the cell matches if it lies
    // in either.
    const std::array<int, 2> columns = morbidity::countColumns(counted.band, counted.female);
    if (columns[0] != m_morbidityCell.column && columns[1] != m_morbidityCell.column)
        return false;
    switch (m_morbidityCell.kind) {
    case morbidity::CountCell::Kind::Row:
        return counted.row == m_morbidityCell.row;
    case morbidity::CountCell::Kind::Subtotal:
        return counted.row >= m_first && counted.row <= m_last;
    // The column already matched, so each counted row adds to the total, and a visit counted in
    // two rows adds 2.
    case morbidity::CountCell::Kind::Total:
        return true;
    }
    return false;
}

std::int64_t CellMatcher::additions(std::span<const RowCount> rows) const {
    if (!std::holds_alternative<MorbidityForm>(m_form))
        return 0;
    std::int64_t n = 0;
    for (const RowCount& counted : rows)
        n += inCell(counted) ? 1 : 0;
    return n;
}

std::int64_t CellMatcher::additions(const demographics::VisitCounters& added) const {
    if (!std::holds_alternative<VisitsForm>(m_form))
        return 0;
    // Reads the cell's value from one visit's increments instead of from a whole period's
    // counters.
    return visits::countCellValue(std::get<VisitsForm>(m_form), m_visitsCell, added);
}

std::int64_t explainCell(const Form& form, std::string_view cell, const morbidity::MorbidityRequest& request,
                         const data::Connection& connection, data::QueryCatalogue& catalogue,
                         const std::function<void(const Addition&)>& sink) {
    const data::Institution institution;
    Drill drill(form, cell, sink);
    if (const auto* m = std::get_if<MorbidityForm>(&form)) {
        auto tallies = std::make_unique<demographics::TallyArrays>();
        // The tallies are filled as in an ordinary run but then dropped; the result is what the
        // drill counted.
        morbidity::runMorbidity(*m, connection, catalogue, institution, *tallies, request, noDate, &drill);
        return drill.count();
    }
    demographics::VisitCounters counters;
    visits::runVisits(std::get<VisitsForm>(form), connection, catalogue, institution, counters, request.period,
                      request.period.to, noDate, &drill);
    return drill.count();
}

std::string explainStatement(const Form& form, std::string_view cell, const morbidity::MorbidityRequest& request,
                             const data::Connection& connection, data::QueryCatalogue& catalogue) {
    // An empty function would throw std::bad_function_call if called. The drill is const, so the
    // visit methods that call the sink cannot be reached through the pointer passed below.
    const std::function<void(const Addition&)> none;
    const Drill drill(form, cell, none);
    if (const auto* m = std::get_if<MorbidityForm>(&form)) {
        const MorbidityForm forms[] = {*m};
        return morbidity::morbidityStatement(forms, connection, catalogue, request, &drill);
    }
    const VisitsForm forms[] = {std::get<VisitsForm>(form)};
    return visits::visitsStatement(forms, connection, request.period, &drill);
}

} // namespace reports::audit
