#include "app/batch.h"
#include "tests/support/testdatabase.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string err;
    std::string out;
};

Outcome batch(std::vector<std::string> args) {
    args.insert(args.begin(), "izvestai");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = app::runBatch(static_cast<int>(args.size()), argv.data());
    return {status, testing::internal::GetCapturedStderr(), testing::internal::GetCapturedStdout()};
}

class Batch : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_batch");
        demogen::addDoctors(db->owner(), {{"000101", "Petrovska", "Marija", true}, {"000102", "Nikolov", "Goran", false}});
        demogen::addInstitution(db->owner(), "PZU d-r Petrovska", "ul. 1", "Skopje");
        demogen::addPersons(db->owner(), {{"1506994450007", "1994-06-15", "1", "00", "400017", "000101"},
                                          {"1506994450X07", "1994-06-15", "1", "00", "400017", "000101"}});
        demogen::addVisits(db->owner(), {{"1506994450007", "2024-01-01", "A01", "", "1", ""},
                                         {"1506994450X07", "2022-03-01", "A01", "", "1", ""}});
        db->finish();
        dir = fs::temp_directory_path() / "izvestai-batch-test";
        fs::remove_all(dir);
        fs::create_directories(dir);
        config = (dir / "izvestai.ini").string();
        std::ofstream(config) << "[server]\nIP=127.0.0.1\nport=" << db->port() << "\ndatabase=t_batch\n";
        unreachable = (dir / "unreachable.ini").string();
        std::ofstream(unreachable) << "[server]\nIP=127.0.0.1\nport=1\n";
    }
    static void TearDownTestSuite() {
        db.reset();
        fs::remove_all(dir);
    }
    static std::string file(const std::string& name) { return (dir / name).string(); }

    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline fs::path dir;
    static inline std::string config;
    static inline std::string unreachable;
};

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

TEST_F(Batch, UsageErrorsExitWithTwoAndSayWhy) {
    const UsageCase cases[] = {
        {"no doctor choice", {"report", "morbidity-general", "--from", "2024-01-01", "--to", "2024-03-31"},
         "Izberete lekar"},
        {"both doctor choices",
         {"report", "morbidity-general", "--from", "2024-01-01", "--to", "2024-03-31", "--all-doctors", "--doctor",
          "000101"},
         "exclude"},
        {"visits with a doctor",
         {"report", "visits-general", "--from", "2024-01-01", "--to", "2024-03-31", "--doctor", "000101"},
         "takes no doctor"},
        {"visits with a settlement",
         {"report", "visits-school", "--from", "2024-01-01", "--to", "2024-03-31", "--settlement", "grad"},
         "takes no doctor or settlement"},
        {"unknown form", {"report", "morbidity", "--from", "2024-01-01", "--to", "2024-03-31"}, "unknown form"},
        {"no such day", {"report", "visits-children", "--from", "2023-02-29", "--to", "2024-03-31"}, "no such day"},
        {"date form", {"report", "visits-children", "--from", "1.1.2024", "--to", "2024-03-31"}, "YYYY-MM-DD"},
        {"missing period", {"report", "visits-children", "--from", "2024-01-01"}, "--to"},
        {"bad settlement",
         {"report", "morbidity-school", "--all-doctors", "--from", "2024-01-01", "--to", "2024-03-31", "--settlement",
          "town"},
         "grad, selo or gradselo"},
        {"unknown command", {"print"}, "unknown command"},
        {"all without a folder", {"report", "all", "--all-doctors", "--from", "2024-01-01", "--to", "2024-03-31"},
         "--out"},
    };
    for (const UsageCase& c : cases) {
        const Outcome o = batch(c.args);
        EXPECT_EQ(o.status, 2) << c.name;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.name << ": " << o.err;
    }
    EXPECT_EQ(batch({"--help"}).status, 0);
    EXPECT_NE(batch({"--help"}).out.find("morbidity-children"), std::string::npos);
}

TEST_F(Batch, WritesTheCellsOfARunAsJson) {
    const std::string cells = file("general.json");
    const Outcome o = batch({"report", "morbidity-general", "--all-doctors", "--from", "2024-01-01", "--to",
                             "2024-06-15", "--config", config, "--cells", cells});
    ASSERT_EQ(o.status, 0) << o.err;
    QFile json(QString::fromStdString(cells));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QJsonObject object = QJsonDocument::fromJson(json.readAll()).object();
    EXPECT_EQ(object.value(QStringLiteral("memo70")).toString(), QStringLiteral("1"));
    EXPECT_EQ(object.value(QStringLiteral("memo74")).toString(), QStringLiteral("1"));
    EXPECT_EQ(object.value(QStringLiteral("memo71")).toString(), QStringLiteral("-"));
    EXPECT_EQ(object.value(QStringLiteral("v4")).toString(), QStringLiteral("1"));
    EXPECT_EQ(object.value(QStringLiteral("lekar")).toString(), QStringLiteral("Site lekari"));
    EXPECT_EQ(object.value(QStringLiteral("pzu")).toString(), QStringLiteral("PZU d-r Petrovska"));
}

TEST_F(Batch, DoctorsListsActiveDoctorsAndTheDoctorOptionTakesTheirCodes) {
    const Outcome list = batch({"doctors", "--config", config});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "000101\tPetrovska Marija\n");
    const std::string cells = file("doctor.json");
    EXPECT_EQ(batch({"report", "morbidity-general", "--doctor", "000101", "--settlement", "selo", "--from",
                     "2024-01-01", "--to", "2024-06-15", "--config", config, "--cells", cells})
                  .status,
              0);
    const Outcome inactive = batch({"report", "morbidity-general", "--doctor", "000102", "--from", "2024-01-01",
                                    "--to", "2024-06-15", "--config", config, "--cells", file("inactive.json")});
    EXPECT_EQ(inactive.status, 2);
    EXPECT_FALSE(fs::exists(file("inactive.json")));
}

TEST_F(Batch, RuntimeFailuresExitWithOneAndLeaveNoFileBehind) {
    const Outcome down = batch({"report", "visits-general", "--from", "2024-01-01", "--to", "2024-06-15", "--config",
                                unreachable, "--cells", file("down.json")});
    EXPECT_EQ(down.status, 1);
    EXPECT_NE(down.err.find("Неможе да се поврзе со базата!"), std::string::npos) << down.err;
    EXPECT_FALSE(fs::exists(file("down.json")));

    const Outcome bad = batch({"report", "morbidity-general", "--all-doctors", "--from", "2022-03-01", "--to",
                               "2022-03-31", "--config", config, "--cells", file("bad.json"), "--pdf",
                               file("bad.pdf")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("0X0"), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(file("bad.json")));
    EXPECT_FALSE(fs::exists(file("bad.pdf")));

    // A file that cannot be written fails the command and takes the ones already written with it.
    const Outcome unwritable = batch({"report", "visits-general", "--from", "2024-01-01", "--to", "2024-06-15",
                                      "--config", config, "--cells", file("first.json"), "--csv",
                                      file("no-such-folder/x.csv")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_FALSE(fs::exists(file("first.json")));
}

TEST_F(Batch, ExportsTheFilledForm) {
    const Outcome o = batch({"report", "visits-children", "--from", "2024-01-01", "--to", "2024-06-15", "--config",
                             config, "--pdf", file("deca.pdf"), "--rtf", file("deca.rtf"), "--csv", file("deca.csv")});
    ASSERT_EQ(o.status, 0) << o.err;
    auto head = [](const std::string& path, std::size_t n) {
        std::ifstream in(path, std::ios::binary);
        std::string text(n, '\0');
        in.read(text.data(), static_cast<std::streamsize>(n));
        return text;
    };
    EXPECT_EQ(head(file("deca.pdf"), 5), "%PDF-");
    EXPECT_EQ(head(file("deca.rtf"), 5), "{\\rtf");
    EXPECT_EQ(head(file("deca.csv"), 3), "\xEF\xBB\xBF");
}

TEST_F(Batch, AllSixFormsInOnePassEqualTheSingleRuns) {
    const std::string out = file("all");
    const Outcome o = batch({"report", "all", "--all-doctors", "--from", "2024-01-01", "--to", "2024-06-15",
                             "--config", config, "--out", out, "--cells"});
    ASSERT_EQ(o.status, 0) << o.err;
    for (const char* form : {"morbidity-general", "morbidity-school", "morbidity-children", "visits-general",
                             "visits-school", "visits-children"}) {
        const std::string single = file(std::string(form) + ".json");
        std::vector<std::string> args = {"report", form, "--from", "2024-01-01", "--to", "2024-06-15", "--config",
                                         config, "--cells", single};
        if (std::string(form).rfind("morbidity", 0) == 0)
            args.emplace_back("--all-doctors");
        ASSERT_EQ(batch(args).status, 0) << form;
        std::ifstream a(out + "/" + form + "_2024-01-01_2024-06-15.json");
        std::ifstream b(single);
        const std::string together((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
        const std::string alone((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(together.empty()) << form;
        EXPECT_EQ(together, alone) << form;
    }
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Exports paint; the offscreen platform needs no display.
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
