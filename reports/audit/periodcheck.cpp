#include "reports/audit/periodcheck.h"

#include "data/querycatalogue.h"
#include "data/dberror.h"
#include "data/lookups.h"
#include "data/resultset.h"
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
        // The visit shown: the first that stops a form, or the first of all; of two on the same day
        // the one with the lower diagnosis, so that the list does not depend on the order of reading.
        const bool earlier =
            fresh || std::tuple(row.data, row.s_dija, row.s_dija2) <
                         std::tuple(std::chrono::sys_days(line.visitDay), std::string_view(line.category),
                                    std::string_view(line.subdivision));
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
        return lines;
    }

private:
    struct Entry {
        CheckLine line;
        bool stopping = false; // the visit shown stops a form
    };
    std::map<std::string, Entry> m_lines;
};

// The order of the list: records that stop a form first, then by the first problem, the day of
// the visit shown and the personal number.
bool listedBefore(const CheckLine& a, const CheckLine& b) {
    return std::tuple(a.problems.front(), std::chrono::sys_days(a.visitDay), a.personalNumber, a.registeredDoctor) <
           std::tuple(b.problems.front(), std::chrono::sys_days(b.visitDay), b.personalNumber, b.registeredDoctor);
}

} // namespace

std::int64_t PeriodCheck::listedVisits() const {
    std::int64_t visits = 0;
    for (const CheckLine& line : lines)
        visits += line.visits;
    return visits;
}

bool PeriodCheck::formsCanBeMade() const {
    return std::none_of(lines.begin(), lines.end(), [](const CheckLine& line) {
        return std::find(line.problems.begin(), line.problems.end(), Problem::UnreadableSexDigits) !=
               line.problems.end();
    });
}

namespace {

// Whether anything the check names can be wrong with a patient's record: every problem depends on
// the insured person alone (the personal number, birth date and settlement code), only whether an
// unreadable number stops a form depends on the visit too.
bool recordDoubtful(const data::VisitRow& person) {
    if (person.dat_r_missing || !person.mesto_s || sexUnreadable(person.mb))
        return true;
    const auto born = personalNumberBirthDay(person.mb);
    return !born || std::chrono::sys_days(*born) != person.dat_r;
}

// The server's SQLSTATE for a date it cannot compute with.
constexpr const char* InvalidDatetime = "22008";

// The personal numbers as an array constant of the server ("{"a","b"}"), each quoted.
std::string arrayConstant(const std::vector<std::string>& numbers) {
    std::string text = "{";
    for (const std::string& number : numbers) {
        if (text.size() > 1)
            text += ',';
        text += '"';
        for (const char c : number) {
            if (c == '"' || c == '\\')
                text += '\\';
            text += c;
        }
        text += '"';
    }
    return text + "}";
}

// The period's visits joined with their insured persons, as the forms' statements join them, of the
// doctor's registered patients with a doctor code, and of the persons named in :persons unless
// every person's visits are read.
data::Query periodVisits(const data::Period& period, const std::optional<std::string>& doctorCode, bool everyPerson) {
    data::Query query("periodCheck",
                      {"select * from  PREGLEDI1 inner join osigurenici on osigurenici.mb = pregledi1.mb",
                       "WHERE DATA  between  :datumod and :datumdo", "",
                       everyPerson ? "" : "and rtrim(osigurenici.mb) = any(cast(:persons as text[]))"});
    query.bindDate("datumod", period.from);
    query.bindDate("datumdo", period.to);
    if (doctorCode) {
        query.setLine(2, data::DoctorCondition);
        query.bindText(data::DoctorParam, *doctorCode);
    }
    return query;
}

// The period's examinations whose personal number belongs to no insured person (the same that
// the account counts), of the doctor's making with a doctor code: one line per personal number as
// written and examining doctor, showing the first examination (of one day, the lower diagnosis).
std::vector<CheckLine> examinationsOfNoInsuredPerson(const data::Connection& connection, const data::Period& period,
                                                     const std::optional<std::string>& doctorCode) {
    data::Query query("periodCheckNoPerson",
                      {"select pregledi1.mb, pregledi1.data, pregledi1.lekar_s,",
                       " concat_ws(' ', rtrim(pregledi1.pre), rtrim(pregledi1.ime)) as ime, pregledi1.s_dija, pregledi1.s_dija2",
                       "from pregledi1",
                       "where pregledi1.data between :datumod and :datumdo",
                       " and not exists (select 1 from osigurenici where osigurenici.mb = pregledi1.mb)",
                       doctorCode ? " and pregledi1.lekar_s = :lekar" : "",
                       "order by pregledi1.data, pregledi1.s_dija, pregledi1.s_dija2"});
    query.bindDate("datumod", period.from);
    query.bindDate("datumdo", period.to);
    if (doctorCode)
        query.bindText(data::DoctorParam, *doctorCode);
    const data::ResultSet result(connection, query);
    const int mb = result.column("mb");
    const int day = result.column("data");
    const int doctor = result.column("lekar_s");
    const int name = result.column("ime");
    const int category = result.column("s_dija");
    const int subdivision = result.column("s_dija2");
    std::map<std::pair<std::string, std::string>, CheckLine> lines;
    for (int r = 0; r < result.rows(); ++r) {
        auto [it, fresh] = lines.try_emplace({result.text(r, mb), result.text(r, doctor)});
        CheckLine& line = it->second;
        ++line.visits;
        if (!fresh)
            continue;
        line.problems = {Problem::NoInsuredPerson};
        // Within the period, so always a day the server writes.
        line.visitDay = data::parseIsoDate(result.text(r, day)).value_or(period.from);
        line.personalNumber = it->first.first;
        line.registeredDoctor = it->first.second;
        line.name = result.text(r, name);
        line.category = result.text(r, category);
        line.subdivision = result.text(r, subdivision);
    }
    std::vector<CheckLine> listed;
    listed.reserve(lines.size());
    for (auto& [key, line] : lines)
        listed.push_back(std::move(line));
    return listed;
}

// Each line's doctor by name, from every doctor of the practice, active or not.
void nameDoctors(const data::Connection& connection, std::vector<CheckLine>& lines) {
    if (lines.empty())
        return;
    std::map<std::string, std::string> names;
    for (data::Doctor& doctor : data::loadEveryDoctor(connection))
        names.emplace(std::move(doctor.lekar_s), std::move(doctor.ime));
    for (CheckLine& line : lines) {
        if (const auto found = names.find(line.registeredDoctor); found != names.end())
            line.doctorName = found->second;
    }
}

// The lines of the doubtful records: every visit of the period of those persons (of every person
// with everyPerson), as the forms' statements join them, each judged as the forms would read it.
std::vector<CheckLine> doubtfulRecords(const data::Connection& connection, const data::Period& period,
                                       const std::optional<std::string>& doctorCode, bool everyPerson,
                                       const std::vector<std::string>& doubtful) {
    data::Query query = periodVisits(period, doctorCode, everyPerson);
    if (!everyPerson)
        query.bindText("persons", arrayConstant(doubtful));
    const demographics::Reference reference(period.to);
    Collector collector;
    data::VisitStream stream(connection, query, CheckFields);
    data::VisitRow row;
    while (stream.next(row)) {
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
    return collector.lines();
}

} // namespace

PeriodCheck checkPeriod(const data::Connection& connection, const data::Period& period,
                        const std::optional<std::string>& doctorCode) {
    // First the insured persons (the doctor's registered patients with a doctor code), each once:
    // most records are sound, and only the visits of the doubtful ones are read. The person's own
    // number stands in for the visit's, which the join makes equal to it. A birth date the server
    // cannot read (infinity) stops that read; every visit of the period is then read, so that the
    // visit that holds it is named as a form's run names it.
    std::vector<std::string> doubtful;
    bool everyPerson = false;
    try {
        data::Query persons("periodCheckPersons",
                            {"select * from osigurenici inner join lateral (select osigurenici.mb) as pregledi1 on true",
                             "WHERE true", ""});
        if (doctorCode) {
            persons.setLine(2, data::DoctorCondition);
            persons.bindText(data::DoctorParam, *doctorCode);
        }
        data::VisitStream stream(connection, persons,
                                 data::VisitField::Mb | data::VisitField::DatR | data::VisitField::DatRMissing |
                                     data::VisitField::MestoS);
        data::VisitRow person;
        while (stream.next(person)) {
            if (recordDoubtful(person))
                doubtful.emplace_back(person.mb);
        }
    } catch (const data::DbError& e) {
        if (e.sqlState() != InvalidDatetime)
            throw;
        everyPerson = true;
    }
    PeriodCheck check;
    if (!doubtful.empty() || everyPerson)
        check.lines = doubtfulRecords(connection, period, doctorCode, everyPerson, doubtful);
    for (CheckLine& line : examinationsOfNoInsuredPerson(connection, period, doctorCode))
        check.lines.push_back(std::move(line));
    std::sort(check.lines.begin(), check.lines.end(), listedBefore);
    nameDoctors(connection, check.lines);
    return check;
}

} // namespace reports::audit
