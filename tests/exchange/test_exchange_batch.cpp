// The batch program's ADX and DHIS2 files of the six forms against a demo practice: as many data
// values as the form has count cells in --cells, adding up to the same sum; every ADX document
// valid under a schema of the ADX profile's rules; a period DHIS2 does not store exactly refused
// for both formats with no file; the mappings of the forms exported together checked together.
#include "app/cli/batch.h"
#include "reports/audit/celldrill.h"
#include "reports/forms/filledform.h"
#include "tests/support/testdatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Filled by position in batch(), where err comes before out. Both are strings, so swapping the two
// fields would still compile and exchange them unnoticed.
struct Outcome {
    int status;
    std::string err;
    std::string out;
};

// Runs the command line inside the test process, as main would, and hands back what it printed.
// The arguments are taken by value because argv needs writable char pointers, which point into
// this function's own copies. The callback ignores its path and returns 0, so nothing is done with
// that path here.
Outcome batch(std::vector<std::string> args) {
    args.insert(args.begin(), "izvestai");
    std::vector<char*> argv;
    // The pointers refer to the strings inside args, so the program name has to be inserted before
    // this loop: inserting later could move the strings and leave argv dangling.
    for (std::string& a : args)
        argv.push_back(a.data());
    // argv ends in a null pointer, as main's does, and args.size() does not count it: {"report",
    // "all"} gives an argc of 3 and four entries in argv.
    argv.push_back(nullptr);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status =
        app::cli::runCommandLine(static_cast<int>(args.size()), argv.data(), [](const fs::path&) { return 0; });
    return {status, testing::internal::GetCapturedStderr(), testing::internal::GetCapturedStdout()};
}

// A file that cannot be opened reads as empty bytes, not as a failure. Callers notice it further
// on: empty JSON gives counts of 0, and empty XML is a reader error in adxCounts().
QByteArray contents(const fs::path& path) {
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Counts {
    std::int64_t number = 0;
    std::int64_t sum = 0;
};

// The count cells of the form's --cells output, "-" as 0.
Counts cellCounts(const std::string& formName, const QByteArray& json) {
    // The optional is dereferenced unchecked, so formName has to be one that formNamed() knows.
    const reports::forms::FormId form = *reports::forms::formNamed(formName);
    Counts counts;
    const QJsonObject cells = QJsonDocument::fromJson(json).object();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        // Cells that are not counts have no data value to be compared with, so they enter neither
        // the number nor the sum.
        if (!reports::audit::isCountCell(form, it.key().toStdString()))
            continue;
        ++counts.number;
        // The cell has already been numbered at this point, so a dash still calls for a data value
        // of its own: "3", "-" and "4" give a number of 3 and a sum of 7.
        if (it.value().toString() != QLatin1String("-"))
            counts.sum += it.value().toString().toLongLong();
    }
    return counts;
}

Counts adxCounts(const QByteArray& xml) {
    Counts counts;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        // Only start elements are taken, otherwise an element's end would count it again. name()
        // is the local name, so a namespace prefix makes no difference.
        if (reader.isStartElement() && reader.name() == QLatin1String("dataValue")) {
            ++counts.number;
            counts.sum += reader.attributes().value(QLatin1String("value")).toLongLong();
        }
    }
    // atEnd() is also true after a parse error, so a truncated document leaves the loop like a
    // complete one and only this check tells them apart. It is an EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return counts;
}

// Expects each value as a JSON string. One written as a JSON number would be numbered but add 0,
// since toString() gives an empty string for it, and the sums would then differ.
Counts dhis2Counts(const QByteArray& json) {
    Counts counts;
    for (const QJsonValue value : QJsonDocument::fromJson(json).object()[QLatin1String("dataValues")].toArray()) {
        ++counts.number;
        counts.sum += value.toObject()[QLatin1String("value")].toString().toLongLong();
    }
    return counts;
}

// Fills one practice for the whole suite, as the tests only run reports on it. They also share the
// directory, which is not emptied between tests, so each test has to use file names that the
// others do not.
class ExchangeBatch : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_exchange");
        demogen::DemoSettings settings;
        settings.doctors = 2;
        settings.persons = 400;
        settings.visits = 6'000;
        settings.years = 1;
        demogen::fillPractice(db->owner(), settings);
        db->finish();
        // The process id keeps test processes running side by side out of each other's files.
        // Removing the directory first clears what an earlier process with the same id may have
        // left.
        dir = fs::temp_directory_path() / ("izvestai-exchange-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        config = (dir / "izvestai.ini").string();
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before any run reads it. The port comes from the database, which therefore
        // has to exist first.
        std::ofstream(config) << "[server]\nIP=127.0.0.1\nport=" << db->port() << "\ndatabase=t_exchange\n";
    }
    static void TearDownTestSuite() {
        db.reset();
        fs::remove_all(dir);
    }

    // Static because the test framework builds a new fixture object for each test, while these
    // have to last from the suite's set-up to its tear-down.
    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline fs::path dir;
    static inline std::string config;
};

TEST_F(ExchangeBatch, EveryCountCellOfTheSixFormsIsOneDataValueWithTheSameSum) {
    struct Period {
        const char* what;
        const char* from;
        const char* to;
    };
    // Each row is a period that DHIS2 has a name for: 2026Q3, 202605, 2026S1 and 2026W14. The week
    // runs from Monday to Sunday and crosses from March into April, so it lies within no single
    // month.
    const Period periods[] = {
        {"quarter", "2026-07-01", "2026-09-30"},
        {"month", "2026-05-01", "2026-05-31"},
        {"half-year", "2026-01-01", "2026-06-30"},
        {"week", "2026-03-30", "2026-04-05"},
    };
    const char* forms[] = {"morbidity-general", "morbidity-school", "morbidity-children",
                           "visits-general",    "visits-school",    "visits-children"};
    for (const Period& p : periods) {
        for (const std::string form : forms) {
            const std::string what = std::string(p.what) + " " + form;
            const fs::path base = dir / (form + "_" + p.what);
            std::vector<std::string> args = {"report",   form,
                                             "--config", config,
                                             "--from",   p.from,
                                             "--to",     p.to,
                                             "--cells",  base.string() + ".json",
                                             "--adx",    base.string() + ".xml",
                                             "--dhis2",  base.string() + "_dhis2.json"};
            if (form.starts_with("morbidity"))
                args.push_back("--all-doctors");
            const Outcome outcome = batch(args);
            // Stops the whole test at the first failing run, because counts taken from files that
            // were not written would only add misleading failures.
            ASSERT_EQ(outcome.status, 0) << what << ": " << outcome.err;

            const Counts cells = cellCounts(form, contents(base.string() + ".json"));
            const Counts adx = adxCounts(contents(base.string() + ".xml"));
            // Without this, a form yielding no count cells and no data values would pass the
            // comparisons below as 0 equal to 0.
            EXPECT_GT(cells.number, 0) << what;
            EXPECT_EQ(adx.number, cells.number) << what;
            EXPECT_EQ(adx.sum, cells.sum) << what;
            const Counts dhis2 = dhis2Counts(contents(base.string() + "_dhis2.json"));
            EXPECT_EQ(dhis2.number, cells.number) << what;
            EXPECT_EQ(dhis2.sum, cells.sum) << what;
            // Needs xmllint on the path. The quotes keep paths with spaces whole for the shell,
            // and the messages go to a .lint file so that a failure can show them.
            const std::string validate = "xmllint --noout --schema '" + std::string(IZV_ADX_SCHEMA) + "' '" +
                                         base.string() + ".xml' 2>'" + base.string() + ".lint'";
            EXPECT_EQ(std::system(validate.c_str()), 0)
                << what << ": " << contents(base.string() + ".lint").toStdString();
        }
    }
    // The demo practice's quarter has visits: the sums compared are not all zero.
    EXPECT_GT(cellCounts("visits-general", contents(dir / "visits-general_quarter.json")).sum, 0);
}

// DHIS2 would stop the import at 2026-04-05/P29D, and file 2026-02-01/P3M silently as the first
// quarter: neither is written, in either format.
TEST_F(ExchangeBatch, APeriodDHIS2DoesNotStoreExactlyIsRefusedNamingTheNearestAndWritesNothing) {
    struct Row {
        const char* from;
        const char* to;
        const char* nearest;
    };
    // The name expected is that of the period holding most of the days: 26 of the first row's 29
    // days lie in April, and 59 of the second row's 89 in the first quarter.
    for (const Row& row : {Row{"2026-04-05", "2026-05-03", "202604"}, Row{"2026-02-01", "2026-04-30", "2026Q1"}}) {
        const fs::path adx = dir / "odd.xml";
        const fs::path dhis2 = dir / "odd_dhis2.json";
        const fs::path cells = dir / "odd_cells.json";
        // Each format is asked for alone, so a refusal due to one cannot hide that the other would
        // have been written.
        for (const std::vector<std::string>& files :
             {std::vector<std::string>{"--adx", adx.string()}, std::vector<std::string>{"--dhis2", dhis2.string()}}) {
            // --cells is asked for as well, although its output has no DHIS2 period: its absence
            // below shows that the refusal comes before any file is written.
            std::vector<std::string> args = {"report", "visits-general", "--config", config, "--from", row.from,
                                             "--to",   row.to,           "--cells",  cells.string()};
            args.insert(args.end(), files.begin(), files.end());
            const Outcome outcome = batch(args);
            EXPECT_EQ(outcome.status, 2) << row.from << " " << files.front();
            EXPECT_NE(outcome.err.find(row.nearest), std::string::npos) << outcome.err;
            EXPECT_FALSE(fs::exists(adx));
            EXPECT_FALSE(fs::exists(dhis2));
            EXPECT_FALSE(fs::exists(cells));
        }
    }
}

TEST_F(ExchangeBatch, ReportAllNamesTheFilesAsTheOthersAndTakesTheConfiguredMapping) {
    const fs::path out = dir / "all";
    const fs::path mappedConfig = dir / "mapped.ini";
    // The configuration names this file without a directory, so it is found only if the name is
    // resolved against the directory of the .ini file.
    std::ofstream(dir / "visits-general.csv") << "cell;dataElement;categoryOptionCombo;orgUnit\n"
                                                 "vkupno;VISITS;TOTAL;OU-7\n";
    std::ofstream(mappedConfig) << "[server]\nIP=127.0.0.1\nport=" << db->port()
                                << "\ndatabase=t_exchange\n[exchange]\nmapping-visits-general=visits-general.csv\n";
    // Here --adx and --dhis2 take no file name: the names are made from the form and the period,
    // inside --out.
    const Outcome outcome = batch({"report", "all", "--config", mappedConfig.string(), "--from", "2026-07-01", "--to",
                                   "2026-09-30", "--all-doctors", "--out", out.string(), "--adx", "--dhis2"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Every doctor's patients: the morbidity forms' files say "site".
    for (const char* form : {"morbidity-general_site", "morbidity-school_site", "morbidity-children_site",
                             "visits-general", "visits-school", "visits-children"}) {
        EXPECT_TRUE(fs::exists(out / (std::string(form) + "_2026-07-01_2026-09-30_adx.xml"))) << form;
        EXPECT_TRUE(fs::exists(out / (std::string(form) + "_2026-07-01_2026-09-30_dhis2.json"))) << form;
    }
    const QJsonObject set =
        QJsonDocument::fromJson(contents(out / "visits-general_2026-07-01_2026-09-30_dhis2.json")).object();
    EXPECT_EQ(set[QLatin1String("orgUnit")].toString(), QLatin1String("OU-7"));
    const QJsonArray values = set[QLatin1String("dataValues")].toArray();
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](const QJsonValue& v) {
        return v.toObject()[QLatin1String("dataElement")].toString() == QLatin1String("VISITS");
    }));
    // No mapping is configured for this form, so the OU-7 given for visits-general must not carry
    // over to it.
    const QJsonObject other =
        QJsonDocument::fromJson(contents(out / "visits-school_2026-07-01_2026-09-30_dhis2.json")).object();
    EXPECT_EQ(other[QLatin1String("orgUnit")].toString(), QLatin1String("4029575"));

    // A mapping that does not fit the form: refused naming the line, and no file written.
    std::ofstream(dir / "visits-general.csv") << "cell;dataElement;categoryOptionCombo\nmemo99;X;Y\n";
    // Shared by all the refused runs below. Each of them checks that it still does not exist, so a
    // run that created it would make the later checks fail too.
    const fs::path again = dir / "again";
    // The configuration is unchanged, but the mapping file it names has been overwritten. One
    // form's bad mapping refuses the whole set, including the five forms that do not use it.
    const Outcome refused = batch({"report", "all", "--config", mappedConfig.string(), "--from", "2026-07-01", "--to",
                                   "2026-09-30", "--all-doctors", "--out", again.string(), "--adx"});
    EXPECT_EQ(refused.status, 2);
    // "visits-general.csv, line 2: ..." in the user's language.
    EXPECT_NE(refused.err.find("visits-general.csv, "), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find(" 2: "), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(again));

    // One file for all six forms, given with --mapping or named by the configuration: two forms
    // whose cells it gives one identity are refused naming both lines; without a form column the
    // file cannot say whose lines it holds.
    const fs::path all = dir / "all.csv";
    // Both rows give VISITS and urban, so in one export the two cells could not be told apart.
    // Each form's rows taken alone would pass, which is why the forms have to be checked together.
    std::ofstream(all) << "form;cell;dataElement;categoryOptionCombo\n"
                          "visits-general;vkupno_grad;VISITS;urban\n"
                          "visits-school;vkupno_grad;VISITS;urban\n";
    const fs::path allConfig = dir / "all.ini";
    std::ofstream(allConfig) << "[server]\nIP=127.0.0.1\nport=" << db->port()
                             << "\ndatabase=t_exchange\n[exchange]\nmapping=all.csv\n";
    for (const std::vector<std::string>& how :
         {std::vector<std::string>{"--config", config, "--mapping", all.string()},
          std::vector<std::string>{"--config", allConfig.string()}}) {
        std::vector<std::string> args = {"report", "all", "--from", "2026-07-01", "--to", "2026-09-30",
                                         "--all-doctors", "--out", again.string(), "--dhis2"};
        args.insert(args.end(), how.begin(), how.end());
        const Outcome collided = batch(args);
        EXPECT_EQ(collided.status, 2) << how.back();
        // The full path is expected in both runs, also where the configuration says only all.csv.
        EXPECT_NE(collided.err.find("visits-general vkupno_grad (" + all.string() + ", "), std::string::npos)
            << collided.err;
        EXPECT_NE(collided.err.find("visits-school vkupno_grad (" + all.string() + ", "), std::string::npos)
            << collided.err;
        EXPECT_FALSE(fs::exists(again));
    }
    std::ofstream(all) << "cell;dataElement;categoryOptionCombo\nvkupno_grad;VISITS;urban\n";
    EXPECT_EQ(batch({"report", "all", "--config", config, "--from", "2026-07-01", "--to", "2026-09-30",
                     "--all-doctors", "--out", again.string(), "--dhis2", "--mapping", all.string()})
                  .status,
              2);
    EXPECT_FALSE(fs::exists(again));
}

TEST_F(ExchangeBatch, MappingTemplateListsTheFormsCells) {
    // No --config is given: the template is printed without a configuration being named.
    const Outcome outcome = batch({"mapping-template", "visits-children"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // rfind() with position 0 can match only at the very start, so this checks that the output
    // begins with the header.
    EXPECT_EQ(outcome.out.rfind("form;cell;dataElement;categoryOptionCombo;attributeOptionCombo;", 0), 0u)
        << outcome.out;
    // The newline ties the match to the start of a line, and the last semicolon ends the cell
    // name, so a longer name beginning with vkupno_grad would not match.
    EXPECT_NE(outcome.out.find("\nvisits-children;vkupno_grad;"), std::string::npos) << outcome.out;
    // The header check below calls rfind() without a position, which finds the last occurrence: a
    // result of 0 means that the header stands first and is not repeated before each form.
    const Outcome all = batch({"mapping-template", "all"});
    ASSERT_EQ(all.status, 0) << all.err;
    // One header, then the six forms' lines.
    EXPECT_EQ(all.out.rfind("form;cell;"), 0u);
    EXPECT_NE(all.out.find("\nmorbidity-general;settlement:grad;"), std::string::npos);
    EXPECT_NE(all.out.find("\nvisits-school;"), std::string::npos);
    EXPECT_EQ(batch({"mapping-template", "no-such-form"}).status, 2);
}

} // namespace
