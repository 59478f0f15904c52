// What the batch program writes for a spreadsheet and for a reader: the data check and a cell's
// visits as CSV and as a workbook, the filled form as a workbook (read back by unzipping its
// XML), and the days of every sentence and list the same under every locale of the computer.
#include "tests/app/batchrun.h"
#include "tests/support/testdatabase.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using testsupport::BatchOutcome;

BatchOutcome batch(std::vector<std::string> args) {
    return testsupport::runBatch(std::move(args));
}

std::string contents(const fs::path& path) {
    return testsupport::fileContents(path);
}

// One part of a workbook, as unzip gives it; empty for a part the workbook need not have.
QString part(const fs::path& workbook, const char* name, bool required = true) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), QString::fromStdString(workbook.string()), QString::fromLatin1(name)});
    EXPECT_TRUE(unzip.waitForFinished(30000)) << "unzip did not run";
    constexpr int NoSuchPart = 11;
    if (!required && unzip.exitCode() == NoSuchPart)
        return {};
    EXPECT_EQ(unzip.exitCode(), 0) << name << ": " << unzip.readAllStandardError().toStdString();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// A workbook's cells by their reference ("B2"): the text of a text cell (shared or in the cell),
// or the number of a number cell preceded by '#' ("#45361"). A formula is reported as "formula:" and its text.
std::map<QString, QString> cells(const fs::path& workbook) {
    QStringList shared;
    static const QRegularExpression item(QStringLiteral("<si><t[^>]*>([^<]*)</t></si>"));
    for (const QRegularExpressionMatch& m : item.globalMatch(part(workbook, "xl/sharedStrings.xml", false)))
        shared << m.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    std::map<QString, QString> out;
    static const QRegularExpression cell(QStringLiteral(
        "<c r=\"([A-Z]+[0-9]+)\"([^>]*?)(?:/>|>(?:<f>([^<]*)</f>)?(?:<v>([^<]*)</v>)?(?:<is><t[^>]*>([^<]*)</t></is>)?</c>)"));
    for (const QRegularExpressionMatch& m : cell.globalMatch(part(workbook, "xl/worksheets/sheet1.xml"))) {
        if (!m.captured(3).isEmpty())
            out[m.captured(1)] = QStringLiteral("formula:") + m.captured(3);
        else if (m.captured(2).contains(QStringLiteral("t=\"inlineStr\"")))
            out[m.captured(1)] = m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        else if (m.captured(2).contains(QStringLiteral("t=\"s\"")))
            out[m.captured(1)] = shared.value(m.captured(4).toInt());
        else if (!m.captured(4).isEmpty())
            out[m.captured(1)] = u'#' + m.captured(4);
    }
    return out;
}

// One insured person with a leading zero in the personal number, a doctor code of leading zeros,
// no settlement code (so the data check lists the record) and the name "=2+5".
class Sheets : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_sheets");
        demogen::addDoctors(db->owner(), {{"000101", "Petrovska", "Marija", true}});
        demogen::addInstitution(db->owner(), "PZU d-r Petrovska", "ul. 1", "Skopje");
        demogen::addPersons(db->owner(), {{"0603955404935", "1955-03-06", "1", "00", "", "000101"}});
        demogen::addVisits(db->owner(), {{"0603955404935", "2024-03-10", "A01", "", "1", "000101"}});
        PGresult* named = PQexec(db->owner(), "update osigurenici set pre = '=2+5', ime = null");
        ASSERT_EQ(PQresultStatus(named), PGRES_COMMAND_OK) << PQerrorMessage(db->owner());
        PQclear(named);
        db->finish();
        dir = fs::temp_directory_path() / "izvestai-sheets-test";
        fs::remove_all(dir);
        fs::create_directories(dir);
        config = (dir / "izvestai.ini").string();
        std::ofstream(config) << "[server]\nIP=127.0.0.1\nport=" << db->port() << "\ndatabase=t_sheets\n";
    }
    static void TearDownTestSuite() {
        db.reset();
        fs::remove_all(dir);
    }
    static std::vector<std::string> year(std::vector<std::string> args) {
        for (const char* a : {"--from", "2024-01-01", "--to", "2024-12-31", "--config"})
            args.emplace_back(a);
        args.push_back(config);
        return args;
    }

    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline fs::path dir;
    static inline std::string config;
};

TEST_F(Sheets, ListsKeepPersonalNumbersAndCodesAsTextAndNamesOutOfFormulas) {
    const struct {
        const char* name;
        std::vector<std::string> args;
    } lists[] = {
        {"check", {"check", "--all-doctors"}},
        {"explain", {"explain", "visits-general", "vkupno_GRAD"}},
    };
    for (const auto& list : lists) {
        const fs::path csv = dir / (std::string(list.name) + ".csv");
        const fs::path xlsx = dir / (std::string(list.name) + ".xlsx");
        std::vector<std::string> args = list.args;
        for (const fs::path& p : {csv, xlsx})
            args.insert(args.end(), {p.extension() == ".csv" ? "--csv" : "--xlsx", p.string()});
        const BatchOutcome o = batch(year(args));
        ASSERT_EQ(o.status, 0) << list.name << ": " << o.err;
        EXPECT_TRUE(o.out.empty()) << list.name << ": the files take the lines, not standard output";

        // The name begins with '=': a leading apostrophe keeps it text in the CSV.
        const std::string text = contents(csv);
        EXPECT_NE(text.find(";'=2+5;"), std::string::npos) << list.name << "\n" << text;
        EXPECT_EQ(text.find(";=2+5"), std::string::npos) << list.name;
        EXPECT_NE(text.find("10.03.2024"), std::string::npos) << list.name << ": the visit's day as dd.mm.yyyy";

        std::set<QString> texts;
        std::set<QString> numbers;
        for (const auto& [ref, value] : cells(xlsx)) {
            EXPECT_FALSE(value.startsWith(QStringLiteral("formula:"))) << list.name << " " << ref.toStdString();
            (value.startsWith(u'#') ? numbers : texts).insert(value);
        }
        for (const char* kept : {"0603955404935", "=2+5"})
            EXPECT_TRUE(texts.count(QString::fromLatin1(kept))) << list.name << ": " << kept << " as a text cell";
        // The doctor's code, alone or after the doctor's name as the check names him.
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [](const QString& t) { return t == u"000101" || t.endsWith(u"(000101)"); }))
            << list.name << ": the doctor's code as text";
        for (const char* lost : {"#603955404935", "#101"})
            EXPECT_FALSE(numbers.count(QString::fromLatin1(lost))) << list.name << ": " << lost;
        // 10 March 2024 as a date: the day's serial number, not a text.
        EXPECT_TRUE(numbers.count(QStringLiteral("#45361"))) << list.name;
    }
}

TEST_F(Sheets, TheFilledFormIsItsGridWithCountsAsNumbers) {
    const fs::path visits = dir / "visits.xlsx";
    const fs::path morbidity = dir / "morbidity.xlsx";
    const fs::path morbidityCsv = dir / "morbidity.csv";
    ASSERT_EQ(batch(year({"report", "visits-general", "--xlsx", visits.string()})).status, 0);
    const BatchOutcome o = batch(year({"report", "morbidity-general", "--all-doctors", "--xlsx", morbidity.string(), "--csv",
                                  morbidityCsv.string()}));
    ASSERT_EQ(o.status, 0) << o.err;

    // The morbidity form prints "-" for zero: the CSV keeps the mark, the sheet leaves the cell
    // empty, and the one visit (a man of 69 with A01) is a number.
    EXPECT_NE(contents(morbidityCsv).find(";-;"), std::string::npos);
    std::set<QString> values;
    for (const auto& [ref, value] : cells(morbidity))
        values.insert(value);
    EXPECT_FALSE(values.count(QStringLiteral("-")));
    EXPECT_TRUE(values.count(QStringLiteral("#1")));
    EXPECT_FALSE(values.count(QStringLiteral("1"))) << "a count as text";
    EXPECT_TRUE(values.count(QStringLiteral("A01"))) << "a diagnosis code stays text";

    // The visits form writes 0 for zero: a number.
    std::set<QString> visitValues;
    for (const auto& [ref, value] : cells(visits))
        visitValues.insert(value);
    EXPECT_TRUE(visitValues.count(QStringLiteral("#0")));
    EXPECT_TRUE(visitValues.count(QStringLiteral("#1")));
}

// The program itself, started under each locale with its language set to Macedonian: whatever
// it writes (standard output and error, the CSV and the account file) is the same bytes, and its
// days read dd.mm.yyyy.
TEST_F(Sheets, DaysReadTheSameUnderEveryLocale) {
    const fs::path settings = dir / "settings";
    fs::create_directories(settings / "izvestai");
    std::ofstream(settings / "izvestai" / "izvestai.conf") << "[General]\nlanguage=mk\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
    } commands[] = {
        {"check", {"check", "--all-doctors", "--from", "2024-01-01", "--to", "2024-12-31"}},
        {"explain", {"explain", "visits-general", "vkupno_GRAD", "--from", "2024-01-01", "--to", "2024-12-31"}},
        // A period without visits: the warning names the days the practice's visits run.
        {"report",
         {"report", "morbidity-general", "--all-doctors", "--from", "2030-01-01", "--to", "2030-03-31", "--audit",
          (dir / "audit.json").string()}},
    };
    for (const auto& command : commands) {
        std::string first;
        for (const char* locale : {"C", "C.UTF-8", "en_US.UTF-8", "mk_MK.UTF-8"}) {
            QProcess program;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            for (const char* name : {"LC_ALL", "LANG", "LC_TIME", "LC_NUMERIC"})
                environment.insert(QString::fromLatin1(name), QString::fromLatin1(locale));
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(settings.string()));
            program.setProcessEnvironment(environment);
            QStringList args;
            for (const std::string& a : command.args)
                args << QString::fromStdString(a);
            args << QStringLiteral("--config") << QString::fromStdString(config);
            fs::remove(dir / "audit.json");
            program.start(QStringLiteral(IZV_PROGRAM), args);
            ASSERT_TRUE(program.waitForFinished(60000)) << command.name << " under " << locale;
            const std::string written = program.readAllStandardOutput().toStdString() + "\n--\n" +
                                        program.readAllStandardError().toStdString() + "\n--\n" +
                                        contents(dir / "audit.json");
            EXPECT_EQ(program.exitCode(), 0) << command.name << " under " << locale << "\n" << written;
            EXPECT_NE(written.find("10.03.2024"), std::string::npos) << command.name << " under " << locale << "\n"
                                                                     << written;
            if (first.empty())
                first = written;
            else
                EXPECT_EQ(written, first) << command.name << " under " << locale;
        }
    }
}

} // namespace
