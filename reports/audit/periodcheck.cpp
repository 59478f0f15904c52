#include "reports/audit/periodcheck.h"

#include "data/querycatalogue.h"
#include "data/visitstream.h"
#include "demographics/conversionerror.h"
#include "demographics/reference.h"
#include "demographics/sex.h"
#include "reports/audit/personalnumber.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace reports::audit {

namespace {

using morbidity::MorbidityForm;

constexpr data::VisitField CheckFields =
    data::VisitField::Mb | data::VisitField::SDija | data::VisitField::SDija2 | data::VisitField::VidNaUsluga |
    data::VisitField::DatR | data::VisitField::DatRMissing | data::VisitField::MestoS | data::VisitField::Data |
    data::VisitField::LekarS1 | data::VisitField::PatientName;

bool sexUnreadable(std::string_view mb) {
    try {
        demographics::sexNumber(mb);
        return false;
    } catch (const demographics::ConversionError&) {
        return true;
    }
}

// One line per patient: every problem found in the patient's visits, the visits counted.
class Collector {
public:
    // A visit of the patient that shows these problems; stops: the forms the visit would stop.
    void add(const data::VisitRow& row, const std::vector<Problem>& problems, const std::vector<MorbidityForm>& stops) {
        auto [it, fresh] = m_lines.try_emplace(std::string(row.mb));
        Entry& entry = it->second;
        CheckLine& line = entry.line;
        ++line.visits;
        for (Problem problem : problems) {
            if (std::find(line.problems.begin(), line.problems.end(), problem) == line.problems.end())
                line.problems.push_back(problem);
        }
        // The visit shown: the first that stops a form, or the first of all.
        const bool earlier = fresh || std::chrono::sys_days(line.visitDay) > row.data;
        if ((!stops.empty() && (!entry.stopping || earlier)) || (stops.empty() && !entry.stopping && earlier)) {
            entry.stopping = entry.stopping || !stops.empty();
            line.visitDay = std::chrono::year_month_day(row.data);
            line.personalNumber = std::string(row.mb);
            line.name = std::string(row.ime);
            line.registeredDoctor = std::string(row.lekar_s_1);
            line.category = std::string(row.s_dija);
            line.subdivision = std::string(row.s_dija2);
        }
        for (MorbidityForm form : stops) {
            if (std::find(line.stops.begin(), line.stops.end(), form) == line.stops.end())
                line.stops.push_back(form);
        }
    }

    std::vector<CheckLine> lines() {
        std::vector<CheckLine> lines;
        lines.reserve(m_lines.size());
        for (auto& [mb, entry] : m_lines) {
            std::sort(entry.line.stops.begin(), entry.line.stops.end());
            std::sort(entry.line.problems.begin(), entry.line.problems.end());
            lines.push_back(std::move(entry.line));
        }
        std::sort(lines.begin(), lines.end(), [](const CheckLine& a, const CheckLine& b) {
            return std::tuple(a.problems.front(), std::chrono::sys_days(a.visitDay), a.personalNumber) <
                   std::tuple(b.problems.front(), std::chrono::sys_days(b.visitDay), b.personalNumber);
        });
        return lines;
    }

private:
    struct Entry {
        CheckLine line;
        bool stopping = false; // the visit shown stops a form
    };
    std::map<std::string, Entry> m_lines;
};

} // namespace

bool PeriodCheck::formsCanBeMade() const {
    return std::none_of(lines.begin(), lines.end(), [](const CheckLine& line) {
        return std::find(line.problems.begin(), line.problems.end(), Problem::UnreadableSexDigits) !=
               line.problems.end();
    });
}

PeriodCheck checkPeriod(const data::Connection& connection, const data::Period& period,
                        const std::optional<std::string>& doctorCode) {
    // Every visit of the period with its insured person, as the forms' statements join them.
    data::Query query("periodCheck",
                      {"select * from  PREGLEDI1 inner join osigurenici on osigurenici.mb = pregledi1.mb",
                       "WHERE DATA  between  :datumod and :datumdo", ""});
    query.bindDate("datumod", period.from);
    query.bindDate("datumdo", period.to);
    if (doctorCode) {
        query.setLine(2, data::DoctorCondition);
        query.bindText(data::DoctorParam, *doctorCode);
    }
    const demographics::Reference reference(period.to);

    PeriodCheck check;
    Collector collector;
    data::VisitStream stream(connection, query, CheckFields);
    data::VisitRow row;
    while (stream.next(row)) {
        ++check.visitsRead;
        // The morbidity forms read the sex of a visit of kind 1 or 2 whose diagnosis is in a row
        // and whose patient is in an age band of the form.
        std::vector<Problem> problems;
        std::vector<MorbidityForm> stops;
        if ((row.vidnausluga == "1" || row.vidnausluga == "2") && sexUnreadable(row.mb)) {
            for (MorbidityForm form : morbidity::AllMorbidityForms) {
                if (morbidity::readsSex(form, reference, row))
                    stops.push_back(form);
            }
            if (!stops.empty())
                problems.push_back(Problem::UnreadableSexDigits);
        }
        if (row.dat_r_missing)
            problems.push_back(Problem::MissingBirthDate);
        if (!row.mesto_s)
            problems.push_back(Problem::NoSettlementCode);
        const auto born = personalNumberBirthDay(row.mb);
        if (!born)
            problems.push_back(Problem::PersonalNumberInvalid);
        else if (!row.dat_r_missing && std::chrono::sys_days(*born) != row.dat_r)
            problems.push_back(Problem::BirthDateMismatch);
        if (!problems.empty())
            collector.add(row, problems, stops);
    }
    check.lines = collector.lines();
    return check;
}

} // namespace reports::audit
