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

class MorbidityDrill : public VisitObserver {
public:
    MorbidityDrill(MorbidityForm form, morbidity::CountCell cell, const std::function<void(const Addition&)>& sink)
        : m_cell(cell), m_sink(sink) {
        if (cell.kind == morbidity::CountCell::Kind::Subtotal) {
            const morbidity::ChapterRange& range = morbidity::groupTable(form).chapters[cell.chapter];
            m_first = range.first;
            m_last = range.last;
        }
    }

    data::VisitField fields() const override { return DrillFields; }
    data::VisitOrder order() const override { return data::VisitOrder::DayThenNumber; }

    void morbidityVisit(std::size_t, const data::VisitRow& row, std::span<const RowCount> rows) override {
        for (const RowCount& counted : rows) {
            if (counted.band == 0 || !inCell(counted))
                continue;
            ++m_count;
            m_sink(additionOf(row, counted.row));
        }
    }

    std::int64_t count() const { return m_count; }

private:
    bool inCell(const RowCount& counted) const {
        const std::array<int, 2> columns = morbidity::countColumns(counted.band, counted.female);
        if (columns[0] != m_cell.column && columns[1] != m_cell.column)
            return false;
        switch (m_cell.kind) {
        case morbidity::CountCell::Kind::Row:
            return counted.row == m_cell.row;
        case morbidity::CountCell::Kind::Subtotal:
            return counted.row >= m_first && counted.row <= m_last;
        case morbidity::CountCell::Kind::Total:
            return true;
        }
        return false;
    }

    morbidity::CountCell m_cell;
    const std::function<void(const Addition&)>& m_sink;
    int m_first = 0;
    int m_last = 0;
    std::int64_t m_count = 0;
};

class VisitsDrill : public VisitObserver {
public:
    VisitsDrill(VisitsForm form, std::size_t cell, const std::function<void(const Addition&)>& sink)
        : m_form(form), m_cell(cell), m_sink(sink) {}

    data::VisitField fields() const override { return DrillFields; }
    data::VisitOrder order() const override { return data::VisitOrder::DayThenNumber; }

    void visitsVisit(std::size_t, const data::VisitRow& row, bool, const demographics::VisitCounters& added) override {
        for (std::int64_t n = visits::countCellValue(m_form, m_cell, added); n > 0; --n) {
            ++m_count;
            m_sink(additionOf(row, 0));
        }
    }

    std::int64_t count() const { return m_count; }

private:
    VisitsForm m_form;
    std::size_t m_cell;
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

bool countsAllZero(const Form& form, const CellTexts& cells) {
    for (const CellText& cell : cells) {
        if (cell.text != "-" && cell.text != "0" && isCountCell(form, cell.name))
            return false;
    }
    return true;
}

std::int64_t explainCell(const Form& form, std::string_view cell, const morbidity::MorbidityRequest& request,
                         const data::Connection& connection, data::QueryCatalogue& catalogue,
                         const std::function<void(const Addition&)>& sink) {
    const data::Institution institution;
    if (const auto* m = std::get_if<MorbidityForm>(&form)) {
        const std::optional<morbidity::CountCell> found = morbidity::countCell(*m, cell);
        if (!found)
            throw std::invalid_argument("not a count cell of the form: " + std::string(cell));
        MorbidityDrill drill(*m, *found, sink);
        auto tallies = std::make_unique<demographics::TallyArrays>();
        morbidity::runMorbidity(*m, connection, catalogue, institution, *tallies, request, noDate, &drill);
        return drill.count();
    }
    const VisitsForm v = std::get<VisitsForm>(form);
    const std::optional<std::size_t> found = visits::countCell(v, cell);
    if (!found)
        throw std::invalid_argument("not a count cell of the form: " + std::string(cell));
    VisitsDrill drill(v, *found, sink);
    demographics::VisitCounters counters;
    visits::runVisits(v, connection, catalogue, institution, counters, request.period, request.period.to, noDate,
                      &drill);
    return drill.count();
}

} // namespace reports::audit
