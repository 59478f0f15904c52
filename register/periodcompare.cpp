#include "register/periodcompare.h"

#include "data/querycatalogue.h"
#include "data/visitstream.h"
#include "demographics/birthdays.h"
#include "reports/audit/celldrill.h"
#include "reports/visits/visitsrun.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>

namespace registry {

namespace {

using namespace std::chrono;
using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

year_month_day clamped(year y, month m, day d) {
    const year_month_day_last last{y, month_day_last{m}};
    return year_month_day{y, m, std::min(d, last.day())};
}

bool isMonthStart(const year_month_day& d) {
    return d.day() == day{1};
}

bool isMonthEnd(const year_month_day& d) {
    return d == year_month_day{year_month_day_last{d.year(), month_day_last{d.month()}}};
}

// The whole calendar months the period spans: 1, 3 (a quarter) or 12 (a year); 0 for any other period.
int calendarMonths(const data::Period& p) {
    if (!isMonthStart(p.from) || !isMonthEnd(p.to))
        return 0;
    const int months = (int(p.to.year()) - int(p.from.year())) * 12 +
                       (int(unsigned(p.to.month())) - int(unsigned(p.from.month()))) + 1;
    const int startMonth = int(unsigned(p.from.month()));
    if (months == 1)
        return 1;
    if (months == 3 && (startMonth - 1) % 3 == 0)
        return 3;
    if (months == 12 && startMonth == 1)
        return 12;
    return 0;
}

// A filled form from the countings of one or two periods, read from the period's visits.
class FormCounting {
public:
    FormCounting(const reports::forms::FormId& form, const reports::morbidity::MorbidityRequest& request)
        : m_form(form), m_request(request) {
        if (const auto* m = std::get_if<MorbidityForm>(&m_form)) {
            m_morbidityForm = *m;
            m_tallies = std::make_unique<demographics::TallyArrays>();
            m_morbidity.emplace(std::span<const MorbidityForm>(&m_morbidityForm, 1),
                                std::span<demographics::TallyArrays>(m_tallies.get(), 1), request);
        } else {
            m_visitsForm = std::get<VisitsForm>(m_form);
            m_visits.emplace(std::span<const VisitsForm>(&m_visitsForm, 1),
                             std::span<demographics::VisitCounters>(&m_counters, 1), request.period);
        }
    }

    data::BirthDayRange birthDays() const { return m_morbidity ? m_morbidity->birthDays() : m_visits->birthDays(); }

    void count(const data::VisitRow& row) {
        if (m_morbidity) {
            if (m_morbidity->takes(row))
                m_morbidity->count(row);
        } else {
            m_visits->count(row);
        }
    }

    reports::CellTexts finish(const data::Institution& institution, year_month_day today,
                              const reports::DateWriter& writeDate) {
        if (m_morbidity)
            return m_morbidity->finish(institution, writeDate).front();
        return m_visits->finish(institution, today, writeDate).front();
    }

    const data::Period& period() const { return m_request.period; }

private:
    reports::forms::FormId m_form;
    reports::morbidity::MorbidityRequest m_request;
    MorbidityForm m_morbidityForm = MorbidityForm::Deca;
    VisitsForm m_visitsForm = VisitsForm::PosetaOrdinacija;
    std::unique_ptr<demographics::TallyArrays> m_tallies;
    demographics::VisitCounters m_counters;
    std::optional<reports::morbidity::MorbidityCounting> m_morbidity;
    std::optional<reports::visits::VisitsCounting> m_visits;
};

data::BirthDayRange spanning(const data::BirthDayRange& a, const data::BirthDayRange& b) {
    const demographics::BirthDays both = demographics::spanning({a.first, a.end}, {b.first, b.end});
    return {both.first, both.end};
}

// Reads the visits from `from` to `to` once and gives each to the countings whose period holds its day.
void readInto(std::span<FormCounting*> countings, const data::Period& read,
              const reports::morbidity::MorbidityRequest& request, const data::Connection& connection) {
    data::Query query = data::periodVisitsQuery();
    query.bindDate("datumod", read.from);
    query.bindDate("datumdo", read.to);
    data::VisitField fields = data::AllFormFields | data::VisitField::Data;
    if (request.doctor) {
        query.bindText(data::DoctorParam, request.doctor->lekar_s);
        fields = fields | data::VisitField::OfChosenDoctor;
    }
    data::BirthDayRange birthDays = countings.front()->birthDays();
    for (const FormCounting* c : countings)
        birthDays = spanning(birthDays, c->birthDays());
    std::optional<reports::morbidity::SexDigitsStop> stopped;
    std::optional<data::Period> stoppedIn;
    {
        data::VisitStream stream(connection, query, fields, birthDays);
        data::VisitRow row;
        FormCounting* counting = nullptr;
        try {
            while (stream.next(row)) {
                const year_month_day day{row.data};
                for (FormCounting* c : countings) {
                    counting = c;
                    if (day >= c->period().from && day <= c->period().to)
                        c->count(row);
                }
            }
        } catch (const demographics::ConversionError& e) {
            stopped = reports::morbidity::SexDigitsStop{e, std::string(row.mb), std::string(row.s_dija)};
            stoppedIn = counting->period();
        }
    }
    if (stopped)
        throw reports::morbidity::unreadableSexDigits(connection, *stopped, *stoppedIn);
}

long countOf(const std::string& text, bool& isCount) {
    if (text == "-") {
        isCount = true;
        return 0;
    }
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    isCount = error == std::errc() && end == text.data() + text.size() && !text.empty();
    return value;
}

} // namespace

data::Period earlierPeriod(const data::Period& p, EarlierPeriod which) {
    if (which == EarlierPeriod::LastYear)
        return {clamped(p.from.year() - years{1}, p.from.month(), p.from.day()),
                clamped(p.to.year() - years{1}, p.to.month(), p.to.day())};
    if (const int months = calendarMonths(p); months > 0) {
        const year_month start = year_month{p.from.year(), p.from.month()} - std::chrono::months{months};
        const year_month end = year_month{p.from.year(), p.from.month()} - std::chrono::months{1};
        return {year_month_day{start / day{1}}, year_month_day{year_month_day_last{end.year(), month_day_last{end.month()}}}};
    }
    const sys_days from{p.from};
    const sys_days to{p.to};
    const days length = to - from + days{1};
    return {year_month_day{from - length}, year_month_day{from - days{1}}};
}

Comparison comparePeriods(const reports::forms::FormId& form, const reports::morbidity::MorbidityRequest& request,
                          const data::Period& other, const data::Connection& connection,
                          const data::Institution& institution, year_month_day today,
                          const reports::DateWriter& writeDate) {
    reports::morbidity::MorbidityRequest otherRequest = request;
    otherRequest.period = other;
    FormCounting now(form, request);
    FormCounting then(form, otherRequest);
    FormCounting* both[] = {&now, &then};
    const sys_days a{request.period.from}, b{request.period.to}, c{other.from}, d{other.to};
    const bool touch = a <= d + days{1} && c <= b + days{1};
    if (touch && a <= b && c <= d) {
        readInto(both, {year_month_day{std::min(a, c)}, year_month_day{std::max(b, d)}}, request, connection);
    } else {
        readInto(std::span<FormCounting*>(both, 1), request.period, request, connection);
        readInto(std::span<FormCounting*>(both + 1, 1), other, request, connection);
    }
    Comparison result;
    result.period = request.period;
    result.other = other;
    result.nowCells = now.finish(institution, today, writeDate);
    result.otherCells = then.finish(institution, today, writeDate);
    for (std::size_t i = 0; i < result.nowCells.size() && i < result.otherCells.size(); ++i) {
        const reports::CellText& cell = result.nowCells[i];
        if (reports::audit::isCountCell(form, cell.name))
            result.cells.push_back({cell.name, cell.text, result.otherCells[i].text});
    }
    return result;
}

Comparison compareWithForm(const reports::forms::FilledForm& made, const data::Period& other,
                           const data::Connection& connection, const data::Institution& institution,
                           year_month_day today, const reports::DateWriter& writeDate) {
    reports::morbidity::MorbidityRequest otherRequest;
    otherRequest.doctor = made.doctor;
    otherRequest.settlement = made.settlement;
    otherRequest.period = other;
    FormCounting then(made.form, otherRequest);
    FormCounting* one[] = {&then};
    readInto(one, other, otherRequest, connection);
    Comparison result;
    result.period = made.period;
    result.other = other;
    result.nowCells = made.cells;
    result.otherCells = then.finish(institution, today, writeDate);
    std::map<std::string, const std::string*> otherTexts;
    for (const reports::CellText& cell : result.otherCells)
        otherTexts[cell.name] = &cell.text;
    for (const reports::CellText& cell : result.nowCells) {
        const auto found = otherTexts.find(cell.name);
        if (found != otherTexts.end() && reports::audit::isCountCell(made.form, cell.name))
            result.cells.push_back({cell.name, cell.text, *found->second});
    }
    return result;
}

std::optional<long> printedCount(const std::string& text) {
    bool isCount = false;
    const long value = countOf(text, isCount);
    return isCount ? std::optional<long>(value) : std::nullopt;
}

bool markedChange(const std::string& then, const std::string& now, double factor, long minimum) {
    bool thenCount = false;
    bool nowCount = false;
    const long t = countOf(then, thenCount);
    const long n = countOf(now, nowCount);
    if (!thenCount || !nowCount || std::labs(n - t) < minimum)
        return false;
    return n > factor * static_cast<double>(t) || static_cast<double>(n) * factor < static_cast<double>(t);
}

} // namespace registry
