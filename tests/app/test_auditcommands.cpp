#include "app/cli/batch.h"
#include "tests/support/devices.h"
#include "tests/support/tempfolder.h"
#include "tests/app/batchrun.h"
#include "tests/support/testdatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::BatchOutcome;

// Runs the command line with standard output and standard error captured (standard output sent
// to the full device instead, as 'izvestai doctors > /dev/full' does, with intoFullDevice).
Outcome batch(std::vector<std::string> args, bool intoFullDevice = false) {
    args.insert(args.begin(), "izvestai");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int saved = -1;
    std::fflush(stdout);
    if (intoFullDevice) {
        saved = ::dup(STDOUT_FILENO);
        const int full = ::open("/dev/full", O_WRONLY);
        ::dup2(full, STDOUT_FILENO);
        ::close(full);
    } else {
        testing::internal::CaptureStdout();
    }
    testing::internal::CaptureStderr();
    const int status =
        app::cli::runCommandLine(static_cast<int>(args.size()), argv.data(), [](const fs::path&) { return 0; });
    Outcome outcome{status, testing::internal::GetCapturedStderr(), {}};
    if (intoFullDevice) {
        std::fflush(stdout);
        std::clearerr(stdout);
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
    } else {
        outcome.out = testing::internal::GetCapturedStdout();
    }
    return outcome;
}

std::string contents(const std::string& path) {
    return testsupport::fileContents(path);
}

std::size_t lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

QJsonObject json(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Reference day 30 June 2024: an adult whose diagnosis is in two rows, one without a settlement
// code, and in July one whose personal number's sex digits hold a letter. Ilievska, who has left
// the practice, examined someone whose personal number no insured person has.
class AuditCommands : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_batch_audit");
        demogen::addDoctors(db->owner(), {{"000101", "Petrovska", "Marija", true}, {"000102", "Ilievska", "Ana", false}});
        demogen::addInstitution(db->owner(), "PZU d-r Petrovska", "ul. 1", "Skopje");
        demogen::addPersons(db->owner(), {{"1506994450004", "1994-06-15", "1", "00", "400017", "000101"},
                                          {"0202980450009", "1980-02-02", "1", "00", "", "000101"},
                                          {"0505950450X15", "1950-05-05", "1", "00", "400017", "000101"}});
        demogen::addVisits(db->owner(), {{"1506994450004", "2024-01-10", "A18", "0+", "1", "000101"},
                                         {"0202980450009", "2024-05-10", "A01", "", "1", "000101"},
                                         {"0505950450X15", "2024-07-15", "A01", "", "1", "000101"},
                                         {"9999999000001", "2024-03-20", "J06", "", "1", "000102"}});
        db->finish();
        temp = std::make_unique<izv::test::TempFolder>("izvestai-audit-commands-test");
        dir = temp->path();
        config = (dir / "izvestai.ini").string();
        std::ofstream(config) << "[server]\nIP=127.0.0.1\nport=" << db->port() << "\ndatabase=t_batch_audit\n";
    }
    static void TearDownTestSuite() {
        db.reset();
        temp.reset();
    }
    static std::string file(const std::string& name) { return (dir / name).string(); }
    static std::vector<std::string> firstHalf(std::vector<std::string> args) {
        for (const char* a : {"--from", "2024-01-01", "--to", "2024-06-30", "--config"})
            args.emplace_back(a);
        args.push_back(config);
        return args;
    }

    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline std::unique_ptr<izv::test::TempFolder> temp;
    static inline fs::path dir;
    static inline std::string config;
};

TEST_F(AuditCommands, AuditFileAddsUpAndEmptyPeriodsWarn) {
    const Outcome o = batch(firstHalf({"report", "morbidity-general", "--all-doctors", "--cells", file("cells.json"),
                                       "--audit", file("audit.json")}));
    ASSERT_EQ(o.status, 0) << o.err;
    const QJsonObject account = json(file("audit.json"));
    EXPECT_EQ(account[QStringLiteral("form")].toString(), QStringLiteral("morbidity-general"));
    EXPECT_EQ(account[QStringLiteral("from")].toString(), QStringLiteral("2024-01-01"));
    EXPECT_EQ(account[QStringLiteral("doctor")].toString(), QStringLiteral("all"));
    EXPECT_EQ(account[QStringLiteral("visits_read")].toInt(), 2);
    EXPECT_EQ(account[QStringLiteral("visits_counted")].toInt(), 2);
    // Rows 9 and 10 for the first visit: the grand total is one higher than the visits counted.
    EXPECT_EQ(account[QStringLiteral("rows_per_visit")].toObject(),
              (QJsonObject{{QStringLiteral("1"), 1}, {QStringLiteral("2"), 1}}));
    EXPECT_EQ(json(file("cells.json"))[QStringLiteral("v4")].toString(), QStringLiteral("3"));
    EXPECT_EQ(account[QStringLiteral("warnings")].toObject()[QStringLiteral("no_settlement_code")].toInt(), 1);
    EXPECT_FALSE(account[QStringLiteral("notes")].toArray().isEmpty());

    // Backwards: a usage error naming the period, before anything is written.
    const Outcome backwards =
        batch({"report", "all", "--all-doctors", "--from", "2024-06-30", "--to", "2024-01-01", "--config", config,
               "--out", file("all"), "--audit"});
    EXPECT_EQ(backwards.status, 2) << backwards.err;
    EXPECT_NE(backwards.err.find("2024-06-30"), std::string::npos) << backwards.err;
    EXPECT_NE(backwards.err.find("2024-01-01"), std::string::npos) << backwards.err;
    EXPECT_FALSE(fs::exists(file("all")));

    // Ending after today: made, with a warning that visits may still be entered.
    const Outcome open = batch({"report", "visits-general", "--from", "2024-01-01", "--to", "2999-12-31", "--config",
                                config, "--cells", file("open.json")});
    EXPECT_EQ(open.status, 0) << open.err;
    EXPECT_NE(open.err.find("2999-12-31"), std::string::npos) << open.err;
    EXPECT_TRUE(fs::exists(file("open.json")));
}

TEST_F(AuditCommands, ExplainWritesAsManyLinesAsTheCellHolds) {
    const struct {
        std::vector<std::string> args;
        std::size_t lines; // after the header
    } cases[] = {
        {{"explain", "morbidity-general", "V4", "--all-doctors"}, 3},        // the grand total, males
        {{"explain", "morbidity-general", "s14", "--all-doctors"}, 3},       // chapter I: both rows of A18
        {{"explain", "morbidity-general", "memo71", "--all-doctors"}, 0},    // row 1, females: "-"
        {{"explain", "visits-general", "vkupno_GRAD"}, 2},                   // no settlement code counts as urban
        {{"explain", "visits-general", "vkupno_selo"}, 0},
    };
    for (const auto& c : cases) {
        const Outcome o = batch(firstHalf(c.args));
        ASSERT_EQ(o.status, 0) << c.args[2] << o.err;
        EXPECT_EQ(lines(o.out), c.lines + 1) << c.args[2] << "\n" << o.out;
    }
    const Outcome file1 = batch(firstHalf({"explain", "morbidity-general", "v4", "--all-doctors", "--csv",
                                           file("v4.csv")}));
    ASSERT_EQ(file1.status, 0) << file1.err;
    EXPECT_EQ(lines(contents(file("v4.csv"))), 4u);
    EXPECT_NE(contents(file("v4.csv")).find("1506994450004"), std::string::npos);

    EXPECT_EQ(batch(firstHalf({"explain", "morbidity-general", "lekar", "--all-doctors"})).status, 2);
    EXPECT_EQ(batch(firstHalf({"explain", "morbidity-general", "v4"})).status, 2) << "no doctor choice";
}

TEST_F(AuditCommands, CheckTellsWhetherTheFormsCanBeMadeAndTheRunNamesTheVisit) {
    const Outcome half = batch(firstHalf({"check", "--all-doctors"}));
    EXPECT_EQ(half.status, 0) << half.err;
    // The header, the patient without a settlement code and the examination of no insured person.
    EXPECT_EQ(lines(half.out), 3u) << half.out;

    const std::vector<std::string> july = {"--from", "2024-07-01", "--to", "2024-07-31", "--config", config};
    std::vector<std::string> check = {"check", "--csv", file("check.csv")};
    check.insert(check.end(), july.begin(), july.end());
    const Outcome stops = batch(check);
    EXPECT_EQ(stops.status, 1) << stops.err;
    EXPECT_NE(contents(file("check.csv")).find("0505950450X15"), std::string::npos);

    std::vector<std::string> report = {"report", "morbidity-general", "--all-doctors"};
    report.insert(report.end(), july.begin(), july.end());
    const Outcome stopped = batch(report);
    EXPECT_EQ(stopped.status, 1);
    for (const char* named : {"0505950450X15", "000101", "Петровска"})
        EXPECT_NE(stopped.err.find(named), std::string::npos) << named << ": " << stopped.err;
}

// The examination of a number no insured person has: the account counts it whatever the choices
// and says that the data check lists it; the check lists it with the doctor who made it, also for
// that doctor alone, though she is no longer active.
TEST_F(AuditCommands, TheAccountAndTheCheckSayTheSameOfAnExaminationOfNoInsuredPerson) {
    const Outcome made = batch(firstHalf({"report", "visits-general", "--audit", file("nobody.json")}));
    ASSERT_EQ(made.status, 0) << made.err;
    const QJsonObject account = json(file("nobody.json"));
    EXPECT_EQ(account[QStringLiteral("visits_without_insured_person")].toInt(), 1);
    EXPECT_TRUE(account[QStringLiteral("notes")].toArray().contains(
        QStringLiteral("1 преглед во периодот, кај кој било лекар и од која било населба, има матичен број што не "
                       "припаѓа на ниеден осигуреник: ниеден образец не го брои. Проверката на податоците го "
                       "наведува.")))
        << QJsonDocument(account).toJson().toStdString();

    const Outcome check = batch(firstHalf({"check", "--doctor", "000102"}));
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(lines(check.out), 2u) << check.out;
    for (const char* shown : {"20.03.2024;9999999000001", "Илиевска Ана (000102)",
                              "преглед со матичен број што не припаѓа на ниеден осигуреник"})
        EXPECT_NE(check.out.find(shown), std::string::npos) << shown << "\n" << check.out;
    EXPECT_EQ(batch(firstHalf({"check", "--doctor", "999999"})).status, 2);
}

// Output that did not reach its place is a failure, however small: exit status 1 and a message.
TEST_F(AuditCommands, OutputThatCannotBeWrittenFailsTheCommand) {
    const struct {
        const char* name;
        std::vector<std::string> args;
    } toStandardOutput[] = {
        {"doctors", {"doctors", "--config", config}},
        {"check", firstHalf({"check", "--all-doctors"})},
        {"explain", firstHalf({"explain", "visits-general", "vkupno_GRAD"})},
    };
    for (const auto& c : toStandardOutput) {
        const Outcome o = batch(c.args, true);
        EXPECT_EQ(o.status, 1) << c.name << ": " << o.err;
        EXPECT_NE(o.err.find("стандардниот излез"), std::string::npos) << c.name << ": " << o.err;
    }

    // A full device named as the file: written into, not replaced, and the failure told.
    const fs::path full = izv::test::makeDevice(dir, "full.csv", 7);
    const Outcome o = batch(firstHalf({"explain", "visits-general", "vkupno_GRAD", "--csv", full.string()}));
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find(full.string()), std::string::npos) << o.err;
    EXPECT_TRUE(fs::is_character_file(full));
}

} // namespace
