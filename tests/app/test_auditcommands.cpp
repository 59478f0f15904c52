#include "tests/app/batchrun.h"
#include "tests/support/testdatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::BatchOutcome;

Outcome batch(std::vector<std::string> args) {
    return testsupport::runBatch(std::move(args));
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
// code, and in July one whose personal number's sex digits hold a letter.
class AuditCommands : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_batch_audit");
        demogen::addDoctors(db->owner(), {{"000101", "Petrovska", "Marija", true}});
        demogen::addInstitution(db->owner(), "PZU d-r Petrovska", "ul. 1", "Skopje");
        demogen::addPersons(db->owner(), {{"1506994450004", "1994-06-15", "1", "00", "400017", "000101"},
                                          {"0202980450009", "1980-02-02", "1", "00", "", "000101"},
                                          {"0505950450X15", "1950-05-05", "1", "00", "400017", "000101"}});
        demogen::addVisits(db->owner(), {{"1506994450004", "2024-01-10", "A18", "0+", "1", "000101"},
                                         {"0202980450009", "2024-05-10", "A01", "", "1", "000101"},
                                         {"0505950450X15", "2024-07-15", "A01", "", "1", "000101"}});
        db->finish();
        dir = fs::temp_directory_path() / "izvestai-audit-commands-test";
        fs::remove_all(dir);
        fs::create_directories(dir);
        config = (dir / "izvestai.ini").string();
        std::ofstream(config) << "[server]\nIP=127.0.0.1\nport=" << db->port() << "\ndatabase=t_batch_audit\n";
    }
    static void TearDownTestSuite() {
        db.reset();
        fs::remove_all(dir);
    }
    static std::string file(const std::string& name) { return (dir / name).string(); }
    static std::vector<std::string> firstHalf(std::vector<std::string> args) {
        for (const char* a : {"--from", "2024-01-01", "--to", "2024-06-30", "--config"})
            args.emplace_back(a);
        args.push_back(config);
        return args;
    }

    static inline std::unique_ptr<testsupport::TestDatabase> db;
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

    // Backwards: the empty form, a warning, exit status 0; 'report all' writes an account per form.
    const Outcome backwards =
        batch({"report", "all", "--all-doctors", "--from", "2024-06-30", "--to", "2024-01-01", "--config", config,
               "--out", file("all"), "--audit"});
    ASSERT_EQ(backwards.status, 0) << backwards.err;
    EXPECT_EQ(lines(backwards.err), 1u) << backwards.err;
    std::size_t accounts = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(file("all")))
        accounts += e.path().string().ends_with("_audit.json") ? 1 : 0;
    EXPECT_EQ(accounts, 6u);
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
    EXPECT_EQ(lines(half.out), 2u) << half.out; // the header and the patient without a settlement code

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

} // namespace
