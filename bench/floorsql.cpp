// bench_floorsql: prints the database's own floor for a report's rows, taken from the statement
// the run itself sends, so that the two never drift apart (for the morbidity forms with all
// doctors and both settlements). FORM "all" is the six forms' single read; FORM "period" is the
// one read that all six need: every visit of the period joined with its insured person, with no
// condition on kind, doctor, settlement or birth day.
//
// Two floors: without --copy, a "select count(*)" over the statement's join and WHERE clause (the
// server sends one row); with --copy, the statement itself, "COPY (select <the fields the run
// reads> ...) TO STDOUT", the server's cost of handing over the very rows the run reads. With
// --audit the statement of the run with its account (--audit of the batch program); with
// --cell CELL the one with which 'explain FORM CELL' reads the cell's visits.
//
//   bench_floorsql --host H --port P --dbname D [--copy] [--audit] [--cell CELL] FORM FROM TO
#include "data/connection.h"
#include "data/querycatalogue.h"
#include "data/visitstream.h"
#include "reports/all/allforms.h"
#include "reports/audit/accounting.h"
#include "reports/audit/celldrill.h"
#include "reports/morbidity/morbidityrun.h"
#include "reports/visits/visitsrun.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

std::chrono::year_month_day parseDay(const std::string& text) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3)
        throw std::invalid_argument("not a date: " + text);
    return std::chrono::year(y) / std::chrono::month(m) / std::chrono::day(d);
}

// "COPY (select LIST from ...\n) TO STDOUT" -> "select count(*) from ..."
std::string countOf(const std::string& copy) {
    const std::string head = "COPY (";
    const std::string tail = "\n) TO STDOUT";
    if (copy.rfind(head, 0) != 0 || copy.size() < head.size() + tail.size() ||
        copy.compare(copy.size() - tail.size(), tail.size(), tail) != 0)
        throw std::runtime_error("unexpected statement: " + copy);
    const std::string inner = copy.substr(head.size(), copy.size() - head.size() - tail.size());
    const std::size_t from = inner.find(" from ");
    if (inner.rfind("select ", 0) != 0 || from == std::string::npos)
        throw std::runtime_error("unexpected statement: " + copy);
    return "select count(*)" + inner.substr(from);
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    std::vector<std::string> positional;
    bool copy = false;
    bool audit = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--copy")
            copy = true;
        else if (arg == "--audit")
            audit = true;
        else if (arg.rfind("--", 0) == 0 && i + 1 < argc)
            options[arg.substr(2)] = argv[++i];
        else
            positional.push_back(arg);
    }
    if (positional.size() != 3 || !options.count("port") || !options.count("dbname")) {
        std::cerr << "usage: bench_floorsql --host H --port P --dbname D [--copy] [--audit] [--cell CELL] FORM FROM "
                     "TO\n";
        return 2;
    }
    try {
        data::ConnectionParams params;
        params.host = options.count("host") ? options["host"] : "127.0.0.1";
        params.port = options["port"];
        params.database = options["dbname"];
        params.applicationName = "bench_floorsql";
        data::Connection connection;
        connection.open(params);

        const std::string& form = positional[0];
        const data::Period period{parseDay(positional[1]), parseDay(positional[2])};
        data::QueryCatalogue catalogue;
        std::string statement;
        using reports::morbidity::MorbidityForm;
        using reports::visits::VisitsForm;
        const std::map<std::string, MorbidityForm> morbidity = {{"morbidity-general", MorbidityForm::Deca},
                                                                {"morbidity-school", MorbidityForm::Mladina},
                                                                {"morbidity-children", MorbidityForm::PolDeca}};
        const std::map<std::string, VisitsForm> visits = {{"visits-general", VisitsForm::PosetaOrdinacija},
                                                          {"visits-school", VisitsForm::PosetaMladina},
                                                          {"visits-children", VisitsForm::PosetaDeca}};
        reports::morbidity::MorbidityRequest request; // all doctors, urban and rural
        request.period = period;
        const auto m = morbidity.find(form);
        const auto v = visits.find(form);
        if (options.count("cell")) {
            if (m == morbidity.end() && v == visits.end())
                throw std::invalid_argument("no cell of " + form);
            const reports::audit::Form which = m != morbidity.end() ? reports::audit::Form(m->second)
                                                                    : reports::audit::Form(v->second);
            statement = reports::audit::explainStatement(which, options["cell"], request, connection, catalogue);
        } else if (m != morbidity.end()) {
            const MorbidityForm forms[] = {m->second};
            statement = audit ? reports::audit::morbidityAccountedStatement(forms, connection, catalogue, request)
                              : reports::morbidity::morbidityStatement(forms, connection, catalogue, request);
        } else if (v != visits.end()) {
            const VisitsForm forms[] = {v->second};
            statement = audit ? reports::audit::visitsAccountedStatement(forms, connection, period)
                              : reports::visits::visitsStatement(forms, connection, period);
        } else if (form == "all") {
            statement = audit ? reports::audit::allAccountedStatement(connection, request)
                              : reports::all::allFormsStatement(connection, request);
        } else if (form == "period") {
            data::Query query = data::periodVisitsQuery();
            query.bindDate("datumod", period.from);
            query.bindDate("datumdo", period.to);
            statement = data::VisitStream::statement(connection, query, data::VisitField::Mb);
        } else {
            throw std::invalid_argument("unknown form " + form);
        }
        std::cout << (copy ? statement : countOf(statement)) << ";\n";
    } catch (const std::exception& e) {
        std::cerr << "bench_floorsql: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
