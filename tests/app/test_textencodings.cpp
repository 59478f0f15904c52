#include "app/explain/explainedtables.h"
#include "app/shared/serversettings.h"
#include "data/connection.h"
#include "reports/audit/periodcheck.h"
#include "tests/support/batchrun.h"
#include "tests/support/testdatabase.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>
#include <iconv.h>
#include <libpq-fe.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// One practice, written in Cyrillic where a practice may write it: the institution, a doctor's
// code and name, a patient's name, and a personal number whose sex digits hold a letter. The
// patient's number starts with a zero, which every output keeps. The other doctor's name is kept
// in Latin letters, the forms' own way of writing Cyrillic.
const char* const Practice[] = {
    "insert into pzo (naziv, adresa, mesto) values ('ПЗУ Здравје Битола', 'ул. Прилепска 1', 'Битола')",
    "insert into lekari (lekar_s, pre, ime, ops_s, aktiven) values ('Д00102', 'Николова', 'Ана', '001', true), "
    "('000101', 'Petrovska', 'Marija', '001', true)",
    "insert into osigurenici (mb, dat_r, osnov, clen, mesto_s, lekar_s, pre, ime) values "
    "('0603955404935', '1955-03-06', '1', '00', 400017, 'Д00102', 'Тестовски', 'Петар'), "
    "('0505950450Д15', '1950-05-05', '1', '00', 400017, 'Д00102', 'Јовановска', 'Ѓурѓа'), "
    "('1506994450004', '1994-06-15', '1', '00', 400017, '000101', 'Pacient', 'Test')",
    "insert into pregledi1 (red_br, mb, data, s_dija, s_dija2, vidnausluga, lekar_s) values "
    "(1, '0603955404935', '2024-03-01', 'A01', '', '1', 'Д00102'), "
    "(2, '1506994450004', '2024-03-02', 'A01', '', '1', '000101'), "
    "(3, '0505950450Д15', '2024-07-15', 'A01', '', '1', 'Д00102')",
};

// A UTF-8 text in Windows-1251, as a legacy installation wrote it into a SQL_ASCII database.
std::string cp1251(const std::string& utf8) {
    iconv_t cd = iconv_open("CP1251", "UTF-8");
    std::string out(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    char* o = out.data();
    std::size_t inLeft = utf8.size();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1))
        throw std::runtime_error("not in Windows-1251: " + utf8);
    out.resize(out.size() - outLeft);
    return out;
}

using testsupport::batch;
using testsupport::Outcome;

std::string contents(const fs::path& path) {
    return testsupport::contents(path.string());
}

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Signs of text decoded twice: UTF-8 Cyrillic read as Latin-1 starts with Ð or Ñ, a replacement
// mark read so becomes "ï¿½", and a Windows-1251 letter read as UTF-8 becomes the mark itself.
bool mojibake(const std::string& text) {
    return holds(text, "Ð") || holds(text, "Ñ") || holds(text, "ï¿½") || holds(text, "\xEF\xBF\xBD");
}

// The same practice in a UTF8 database, a WIN1251 database and a SQL_ASCII database holding
// Windows-1251 bytes (its configuration says encoding=WIN1251).
class TextEncodings : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / "izvestai-text-encodings-test";
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const std::string encoding : {"UTF8", "WIN1251", "SQL_ASCII"}) {
            const std::string name = "t_text_" + std::string(encoding == "SQL_ASCII" ? "ascii"
                                                             : encoding == "UTF8"    ? "utf8"
                                                                                     : "win");
            auto db = std::make_unique<testsupport::TestDatabase>(name, encoding);
            const bool legacy = encoding == "SQL_ASCII";
            if (legacy)
                testsupport::execute(db->owner(), "set client_encoding = 'WIN1251'");
            for (const char* sql : Practice)
                testsupport::execute(db->owner(), legacy ? cp1251(sql) : std::string(sql));
            testsupport::execute(db->owner(), "set client_encoding = 'UTF8'");
            db->finish();
            const fs::path config = dir / (encoding + ".ini");
            std::ofstream(config) << "[server]\nIP=127.0.0.1\nport=" << db->port() << "\ndatabase=" << name << "\n"
                                  << (legacy ? "encoding=windows-1251\n" : "");
            configs[encoding] = config.string();
            databases[encoding] = std::move(db);
        }
    }
    static void TearDownTestSuite() {
        databases.clear();
        fs::remove_all(dir);
    }

    static std::string config() { return configs.at(GetParam()); }
    static std::string file(const std::string& name) { return (dir / (std::string(GetParam()) + "_" + name)).string(); }
    static Outcome run(std::vector<std::string> args, const char* from, const char* to) {
        for (const char* a : {"--from", from, "--to", to, "--config"})
            args.emplace_back(a);
        args.push_back(config());
        return batch(args);
    }

    static inline std::map<std::string, std::unique_ptr<testsupport::TestDatabase>> databases;
    static inline std::map<std::string, std::string> configs;
    static inline fs::path dir;
};

// Every output of the first half-year, whose forms can be made: the same Unicode text and the
// same counts from all three databases.
TEST_P(TextEncodings, EveryOutputShowsTheSameText) {
    const Outcome doctors = batch({"doctors", "--config", config()});
    ASSERT_EQ(doctors.status, 0) << doctors.err;
    EXPECT_EQ(doctors.out, "Д00102\tНиколова Ана\n000101\tПетровска Марија\n");

    // The doctor with a Cyrillic letter in the code finds the patients registered with her.
    const Outcome report = run({"report", "morbidity-general", "--doctor", "Д00102", "--cells", file("cells.json"),
                                "--audit", file("audit.json")},
                               "2024-01-01", "2024-06-30");
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_EQ(report.err, "");
    const QJsonObject cells = QJsonDocument::fromJson(QByteArray::fromStdString(contents(file("cells.json")))).object();
    EXPECT_EQ(cells[QStringLiteral("pzu")].toString(), QStringLiteral("ПЗУ Здравје Битола"));
    EXPECT_EQ(cells[QStringLiteral("v4")].toString(), QStringLiteral("1"));
    const QJsonObject account =
        QJsonDocument::fromJson(QByteArray::fromStdString(contents(file("audit.json")))).object();
    const QJsonObject doctor = account[QStringLiteral("doctor")].toObject();
    EXPECT_EQ(doctor[QStringLiteral("code")].toString(), QStringLiteral("Д00102"));
    EXPECT_EQ(doctor[QStringLiteral("name")].toString(), QStringLiteral("Николова Ана"));
    EXPECT_EQ(account[QStringLiteral("visits_counted")].toInt(), 1);

    const Outcome explain =
        run({"explain", "morbidity-general", "v4", "--doctor", "Д00102"}, "2024-01-01", "2024-06-30");
    ASSERT_EQ(explain.status, 0) << explain.err;
    EXPECT_EQ(explain.err, "");
    EXPECT_TRUE(holds(explain.out, ";0603955404935;Тестовски Петар;Д00102;400017;")) << explain.out;

    for (const auto& [what, text] : {std::pair{"cells", contents(file("cells.json"))},
                                     {"audit", contents(file("audit.json"))},
                                     {"explain", explain.out},
                                     {"doctors", doctors.out}})
        EXPECT_FALSE(mojibake(text)) << what << ":\n" << text;

    // Byte for byte the same as from the UTF8 database.
    if (std::string(GetParam()) != "UTF8") {
        EXPECT_EQ(contents(file("cells.json")), contents((dir / "UTF8_cells.json").string()));
        EXPECT_EQ(contents(file("audit.json")), contents((dir / "UTF8_audit.json").string()));
    }
}

// July holds a visit of the personal number with a Cyrillic letter in its sex digits: the data
// check names it and exits 1, the form stops on it naming the visit, and the window's list reads
// the same record.
TEST_P(TextEncodings, TheDataCheckFindsTheNumberThatStopsTheForm) {
    const Outcome check = run({"check", "--all-doctors", "--csv", file("check.csv")}, "2024-07-01", "2024-07-31");
    EXPECT_EQ(check.status, 1) << check.err;
    const std::string csv = contents(file("check.csv"));
    EXPECT_TRUE(holds(csv, ";0505950450Д15;Јовановска Ѓурѓа;Д00102;A01;1\r\n")) << csv;
    EXPECT_FALSE(mojibake(csv)) << csv;

    const Outcome stopped = run({"report", "morbidity-general", "--doctor", "Д00102"}, "2024-07-01", "2024-07-31");
    EXPECT_EQ(stopped.status, 1);
    for (const char* named : {"0505950450Д15", "Николова Ана (Д00102)"})
        EXPECT_TRUE(holds(stopped.err, named)) << named << ": " << stopped.err;
    EXPECT_FALSE(mojibake(stopped.err)) << stopped.err;

    data::Connection connection;
    connection.open(app::readServerSettings(config()));
    const auto period = reports::audit::checkPeriod(connection, {2024y / 7 / 1, 2024y / 7 / 31}, std::string("Д00102"));
    const app::explain::VisitTable table = app::explain::ExplainedTables::check(period);
    ASSERT_EQ(table.rows.size(), 1u);
    const QStringList shown = {table.rows[0][2].toString(), table.rows[0][3].toString(), table.rows[0][4].toString()};
    EXPECT_EQ(shown, (QStringList{QStringLiteral("0505950450Д15"), QStringLiteral("Јовановска Ѓурѓа"),
                                  QStringLiteral("Д00102")}));
}

INSTANTIATE_TEST_SUITE_P(Databases, TextEncodings, testing::Values("UTF8", "WIN1251", "SQL_ASCII"));

// A SQL_ASCII database read without encoding= shows its Windows-1251 letters as replacement marks,
// and the warning names the key that says what they are.
TEST(SqlAsciiWithoutEncoding, TheWarningNamesTheKey) {
    testsupport::TestDatabase db("t_text_ascii_plain", "SQL_ASCII");
    testsupport::execute(db.owner(), "set client_encoding = 'WIN1251'");
    testsupport::execute(db.owner(), cp1251(Practice[1]));
    testsupport::execute(db.owner(), "set client_encoding = 'UTF8'");
    db.finish();
    const fs::path config = fs::temp_directory_path() / "izvestai-text-ascii-plain.ini";
    std::ofstream(config) << "[server]\nIP=127.0.0.1\nport=" << db.port() << "\ndatabase=t_text_ascii_plain\n";
    const Outcome doctors = batch({"doctors", "--config", config.string()});
    fs::remove(config);
    EXPECT_EQ(doctors.status, 0) << doctors.err;
    EXPECT_TRUE(holds(doctors.out, "\xEF\xBF\xBD")) << doctors.out;
    for (const char* named : {"SQL_ASCII", "encoding=WIN1251", "[server]"})
        EXPECT_TRUE(holds(doctors.err, named)) << named << ": " << doctors.err;
}

} // namespace
