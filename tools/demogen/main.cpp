// izvestai-demo: builds a synthetic practice database for demonstrations, tests and benchmarks.
//
//   izvestai-demo --host H --port P --dbname D [--user U] [--doctors N] [--persons N]
//                 [--visits N] [--years N] [--last-day YYYY-MM-DD] [--seed N] [--index]
//
// Connects as a role that may create tables (the private cluster's superuser by default).
// Refuses to touch a database holding tables it did not create.
#include "tools/demogen/demopractice.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>

namespace {

int usage() {
    std::cerr << "usage: izvestai-demo --host H --port P --dbname D [--user U] [--doctors N] [--persons N]\n"
                 "                     [--visits N] [--years N] [--last-day YYYY-MM-DD] [--seed N] [--index]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options = {{"host", "127.0.0.1"}, {"port", "5432"}, {"dbname", "sorvana"},
                                                  {"user", "postgres"}};
    demogen::DemoSettings settings;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--index") {
                settings.indexOnData = true;
                continue;
            }
            if (arg.rfind("--", 0) != 0 || i + 1 >= argc)
                return usage();
            const std::string key = arg.substr(2);
            const std::string value = argv[++i];
            if (key == "doctors")
                settings.doctors = std::stoi(value);
            else if (key == "persons")
                settings.persons = std::stoi(value);
            else if (key == "visits")
                settings.visits = std::stoll(value);
            else if (key == "years")
                settings.years = std::stoi(value);
            else if (key == "seed")
                settings.seed = std::stoull(value);
            else if (key == "last-day") {
                int y = 0;
                unsigned m = 0;
                unsigned d = 0;
                if (std::sscanf(value.c_str(), "%d-%u-%u", &y, &m, &d) != 3)
                    return usage();
                settings.lastDay = std::chrono::year(y) / std::chrono::month(m) / std::chrono::day(d);
                if (!settings.lastDay.ok())
                    return usage();
            } else if (options.count(key))
                options[key] = value;
            else
                return usage();
        }
    } catch (const std::exception&) {
        return usage();
    }
    if (settings.doctors < 1 || settings.persons < 1 || settings.visits < 0 || settings.years < 1)
        return usage();

    const char* keywords[] = {"host", "port", "dbname", "user", "application_name", nullptr};
    const char* values[] = {options["host"].c_str(), options["port"].c_str(), options["dbname"].c_str(),
                            options["user"].c_str(), "izvestai-demo", nullptr};
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdbParams(keywords, values, 0), &PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK) {
        std::cerr << "izvestai-demo: " << PQerrorMessage(conn.get());
        return 1;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        demogen::createSchema(conn.get());
        const auto visits = demogen::fillPractice(conn.get(), settings);
        const auto loaded = std::chrono::steady_clock::now();
        demogen::finishLoad(conn.get(), settings);
        const auto done = std::chrono::steady_clock::now();
        using ms = std::chrono::milliseconds;
        std::cout << "demo practice: " << settings.doctors << " doctors, " << settings.persons << " insured persons, "
                  << visits << " visits; loaded in " << std::chrono::duration_cast<ms>(loaded - start).count()
                  << " ms, indexed and analysed in " << std::chrono::duration_cast<ms>(done - loaded).count()
                  << " ms\n";
    } catch (const std::exception& e) {
        std::cerr << "izvestai-demo: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
