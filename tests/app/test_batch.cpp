/*
 * Runs the command line inside the test process against a PostgreSQL database filled for this
 * suite, and judges each run by its exit status, its two output streams and the files it leaves.
 * Status 2 marks a command refused as a mistake of usage, 1 a run that failed, 0 one that
 * succeeded. The tests share one database, one temporary folder and two configuration files, so
 * each names its own output files there. A callback takes the place of the desktop program and
 * records the configuration it was given. Nearly every path on which a run fails is paired with a
 * check that files already there were kept or that none was left.
 */
#include "app/cli/batch.h"
#include "tests/support/tempfolder.h"
#include "tests/app/batchrun.h"
#include "tests/support/testdatabase.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTranslator>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::BatchOutcome;

// The configuration file the desktop program was started with; empty while it was not.
std::string desktopStartedWith;

// The arguments start at the command word. The record of the desktop start is cleared first, so a
// value found after the call comes from this run and not from an earlier one. The callback returns
// 0, which is the status a test sees when the desktop program was started.
Outcome batch(std::vector<std::string> args) {
    desktopStartedWith.clear();
    return testsupport::runBatch(std::move(args), [](const fs::path& config) {
        desktopStartedWith = config.string();
        return 0;
    });
}

std::string contents(const std::string& path) {
    return testsupport::fileContents(path);
}

// The members are static and built once for the suite, since every test can work on the same rows.
// What one test writes into the folder is therefore still there for the next, whatever the order
// they run in.
class Batch : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_batch");
        // The last field tells whether the doctor is active. Nikolov, 000102, is not, so the
        // listing of doctors leaves him out and a form for him is refused.
        demogen::addDoctors(db->owner(),
                            {{"000101", "Petrovska", "Marija", true}, {"000102", "Nikolov", "Goran", false}});
        demogen::addInstitution(db->owner(), "PZU d-r Petrovska", "ul. 1", "Skopje");
        // The two persons differ in one character of the personal number: the second holds an X
        // among the digits that tell the sex, which makes a form that counts this person fail.
        demogen::addPersons(db->owner(), {{"1506994450007", "1994-06-15", "1", "00", "400017", "000101"},
                                          {"1506994450X07", "1994-06-15", "1", "00", "400017", "000101"}});
        // The dates keep the two visits apart. A period in 2024 meets only the good one, while
        // March 2022 holds only the one with the X, so a test picks success or failure by the
        // period it asks for. A visit added here changes the counts that the cell tests expect.
        demogen::addVisits(db->owner(), {{"1506994450007", "2024-01-01", "A01", "", "1", ""},
                                         {"1506994450X07", "2022-03-01", "A01", "", "1", ""}});
        db->finish();
        temp = std::make_unique<izv::test::TempFolder>("izvestai-batch-test");
        dir = temp->path();
        config = (dir / "izvestai.ini").string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a run reads it.
        std::ofstream(config) << "[server]\nIP=127.0.0.1\nport=" << db->port() << "\ndatabase=t_batch\n";
        unreachable = (dir / "unreachable.ini").string();
        // Nothing is expected to listen on port 1, so connecting is refused at once. Tests use
        // this file both to provoke that failure and to show that a command was refused before it
        // tried to connect.
        std::ofstream(unreachable) << "[server]\nIP=127.0.0.1\nport=1\n";
    }
    // Static members would otherwise live until the process ends; resetting them here gives up the
    // database and the folder as soon as the suite is done.
    static void TearDownTestSuite() {
        db.reset();
        temp.reset();
    }
    // Builds a path in the shared folder without creating the file, so a test can also name an
    // output that must not come into being.
    static std::string file(const std::string& name) { return (dir / name).string(); }

    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline std::unique_ptr<izv::test::TempFolder> temp;
    static inline fs::path dir;
    static inline std::string config;
    static inline std::string unreachable;
};

// One command line and a piece of text its output must hold. The text is searched for as a
// substring, so a case can pin down the telling words and leave the rest of the message free.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

// The expected words are mostly English because no translator is installed here;
// MessagesSpeakTheUsersLanguage repeats some of these mistakes with the translations loaded.
TEST_F(Batch, UsageErrorsExitWithTwoAndSayWhy) {
    // Each case differs from a valid command in one respect. 2023-02-29 is well formed but 2023 is
    // no leap year; -001-01-01 has the ten characters of a date yet no four-digit year; 100000
    // seconds exceed the 86400 of a day. The path with "." in it names the same file under another
    // spelling, so comparing the two strings would not find the clash.
    const UsageCase cases[] = {
        {"no doctor choice",
         {"report", "morbidity-general", "--from", "2024-01-01", "--to", "2024-03-31"},
         "Изберете лекар"},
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
        {"unknown form",
         {"report", "morbidity", "--from", "2024-01-01", "--to", "2024-03-31"},
         "Unknown form 'morbidity'"},
        {"no form", {"report", "--from", "2024-01-01", "--to", "2024-03-31"}, "which FORM"},
        {"no such day", {"report", "visits-children", "--from", "2023-02-29", "--to", "2024-03-31"}, "no such day"},
        {"date form", {"report", "visits-children", "--from", "1.1.2024", "--to", "2024-03-31"}, "YYYY-MM-DD"},
        // The server would take these and fail the run; they are mistakes of the command line.
        {"year 0000", {"report", "visits-children", "--from", "0000-01-01", "--to", "2024-03-31"}, "0001"},
        {"negative year", {"report", "visits-children", "--from", "-001-01-01", "--to", "2024-03-31"}, "YYYY-MM-DD"},
        {"missing period", {"report", "visits-children", "--from", "2024-01-01"}, "--to"},
        {"time limit not in seconds",
         {"report", "visits-children", "--from", "2024-01-01", "--to", "2024-03-31", "--timeout", "soon"},
         "--timeout"},
        {"time limit beyond a day", {"doctors", "--timeout", "100000"}, "--timeout"},
        {"option without its value", {"report", "visits-children", "--from"}, "from"},
        {"bad settlement",
         {"report", "morbidity-school", "--all-doctors", "--from", "2024-01-01", "--to", "2024-03-31", "--settlement",
          "town"},
         "grad, selo or gradselo"},
        {"unknown command", {"reprot", "visits-general"}, "report, report all, doctors"},
        {"unknown option of a command",
         {"report", "visits-general", "--from", "2024-01-01", "--to", "2024-03-31", "--pfd", "x.pdf"},
         "pfd"},
        {"unknown option of the desktop program", {"--bogus"}, "report, report all, doctors"},
        {"argument too many", {"doctors", "all"}, "Unexpected argument 'all'"},
        {"folder option of a single form",
         {"report", "visits-general", "--from", "2024-01-01", "--to", "2024-03-31", "--out", "x"},
         "out"},
        {"all without a folder",
         {"report", "all", "--all-doctors", "--from", "2024-01-01", "--to", "2024-03-31"},
         "--out"},
        // Refused before connecting: the configuration names a server that is not there.
        {"one file for two outputs",
         {"report", "visits-general", "--from", "2024-01-01", "--to", "2024-03-31", "--csv", file("same.csv"),
          "--pdf", (dir / "." / "same.csv").string(), "--config", unreachable},
         "same.csv"},
        {"one file for the cells and the account",
         {"report", "visits-general", "--from", "2024-01-01", "--to", "2024-03-31", "--cells", file("run.json"),
          "--audit", file("run.json"), "--config", unreachable},
         "--cells and --audit"},
    };
    for (const UsageCase& c : cases) {
        const Outcome o = batch(c.args);
        // Cases that name the unreachable server depend on this number: had the run tried to
        // connect, it would have ended with 1, as RuntimeFailuresExitWithOneAndLeaveNoFileBehind
        // shows.
        EXPECT_EQ(o.status, 2) << c.name;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.name << ": " << o.err;
        EXPECT_TRUE(desktopStartedWith.empty()) << c.name;
    }
    // Help that was asked for is no mistake: it exits with 0 and goes to standard output, where
    // the usage errors above go to standard error.
    EXPECT_EQ(batch({"--help"}).status, 0);
    EXPECT_NE(batch({"--help"}).out.find("morbidity-children"), std::string::npos);
    EXPECT_EQ(batch({"report", "all", "--help"}).status, 0);
}

// Environment variables set for one scope and restored after it.
class ScopedEnvironment {
public:
    // Notes the present state before changing it; a null value removes the variable. Whether it
    // was set is kept apart from its value, because qgetenv returns an empty array both for an
    // unset variable and for one set to nothing. The name is kept as a pointer, so it has to
    // outlive this object, as string literals do.
    void set(const char* name, const char* value) {
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name), qgetenv(name));
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // Goes backwards so that a variable set twice ends as it was at first. With A=1 at the start,
    // set to 2 and then to 3, the saved values are 1 and 2; restoring 2 and then 1 leaves 1.
    ~ScopedEnvironment() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (std::get<1>(*it))
                qputenv(std::get<0>(*it), std::get<2>(*it));
            else
                qunsetenv(std::get<0>(*it));
        }
    }

private:
    // In the order of the calls to set: the name, whether it was set before, and the value it had.
    std::vector<std::tuple<const char*, bool, QByteArray>> m_saved;
};

TEST_F(Batch, TheDesktopProgramStartsOnlyWhereThereIsADisplay) {
    struct Case {
        const char* name;
        const char* platform;
        const char* display;
        int status;
        bool started;
    };
    // A null display means that the variable is removed, not that it is empty. The third case
    // gives Qt a list of platforms to try in turn, and it must fail only because neither of them
    // has a display.
    const Case cases[] = {
        {"X11 without a display", "xcb", nullptr, 1, false},
        {"X11 with a display", "xcb", ":0", 0, true},
        {"Wayland or X11, neither there", "wayland;xcb", nullptr, 1, false},
        {"off screen", "offscreen", nullptr, 0, true},
    };
    for (const Case& c : cases) {
        // Made anew in each round, so its destructor restores the variables before the next case.
        // The QGuiApplication built in main chose its platform earlier and is not touched by these
        // changes.
        ScopedEnvironment environment;
        environment.set("QT_QPA_PLATFORM", c.platform);
        environment.set("DISPLAY", c.display);
        // These two are removed in every case, or the session of the machine running the tests
        // could offer a Wayland display and turn the third case around.
        environment.set("WAYLAND_DISPLAY", nullptr);
        environment.set("XDG_RUNTIME_DIR", nullptr);
        const Outcome o = batch({"--config", config});
        EXPECT_EQ(o.status, c.status) << c.name << ": " << o.err;
        // Without a command word the program goes on to the desktop, which has to receive the very
        // configuration path given on the command line. Where no display is found, the callback
        // must not have been reached.
        EXPECT_EQ(desktopStartedWith, c.started ? config : std::string()) << c.name;
        if (!c.started) {
            // One line that says what is missing, and no abort of the window toolkit.
            EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.name << ": " << o.err;
            EXPECT_NE(o.err.find("DISPLAY"), std::string::npos) << c.name << ": " << o.err;
        }
    }
}

TEST_F(Batch, MessagesSpeakTheUsersLanguage) {
    // The translations the program installs when it makes its application object.
    QTranslator program;
    QTranslator toolkit;
    // Both files are loaded before either is installed, so a failed assertion leaves the test with
    // nothing to undo.
    ASSERT_TRUE(program.load(QStringLiteral(":/translations/izvestai_mk.qm")));
    ASSERT_TRUE(toolkit.load(QStringLiteral(":/translations/qt_mk.qm")));
    // Translators belong to the application object, so this depends on the one that main keeps
    // alive while the tests run.
    QCoreApplication::installTranslator(&program);
    QCoreApplication::installTranslator(&toolkit);
    const UsageCase cases[] = {
        {"unknown command", {"reprot"}, "Непозната команда „reprot“. Командите се: report, report all, doctors, check, explain, compare, register list, register diff, mapping-template."},
        {"the parser's own words", {"report", "visits-general", "--pfd", "x"}, "Непозната опција „pfd“."},
        {"year 0000", {"report", "visits-children", "--from", "0000-01-01", "--to", "2024-03-31"},
         "годините почнуваат од 0001"},
        {"no doctor choice", {"report", "morbidity-general", "--from", "2024-01-01", "--to", "2024-03-31"},
         "Изберете лекар"},
        {"a file that cannot be written",
         {"report", "visits-general", "--from", "2024-01-01", "--to", "2024-06-15", "--config", config, "--csv",
          file("missing/x.csv")},
         "папката не постои"},
        {"help", {"--help"}, "Секоја команда прима:"},
        {"no server",
         {"report", "visits-general", "--from", "2024-01-01", "--to", "2024-06-15", "--config", unreachable},
         "На 127.0.0.1, порта 1, не одговара сервер на базата"},
    };
    // Both streams are searched together because help is printed to standard output and errors to
    // standard error. The exit status is left to the other tests.
    for (const UsageCase& c : cases) {
        const Outcome o = batch(c.args);
        EXPECT_NE((o.err + o.out).find(c.message), std::string::npos) << c.name << ": " << o.err;
    }
    // Other tests in this process look for the untranslated words, such as "Unknown form" or "No
    // database server answers", and would fail if the translators stayed installed.
    QCoreApplication::removeTranslator(&toolkit);
    QCoreApplication::removeTranslator(&program);
}

// The one good visit is dated 2024-01-01, the first day of the period, so the expected counts of 1
// also show that the start day belongs to the period. Cells are JSON strings, not numbers, and one
// with nothing to count holds "-".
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
    // The name is stored in MAC C letters; a UTF-8 terminal shows the Cyrillic the face draws.
    const struct {
        const char* locale;
        const char* listed;
    } locales[] = {
        {"C.UTF-8", "000101\tПетровска Марија\n"},
        {"C", "000101\tPetrovska Marija\n"},
    };
    // Called with a null pointer, setlocale only reports the current setting. The result is copied
    // into a string because a later call may overwrite the storage it points to; the copy is what
    // restores the setting after the loop.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    for (const auto& l : locales) {
        ASSERT_TRUE(std::setlocale(LC_CTYPE, l.locale)) << l.locale;
        const Outcome list = batch({"doctors", "--config", config});
        EXPECT_EQ(list.status, 0) << list.err;
        // Compared as a whole and not searched, so a second line, such as one for the inactive
        // Nikolov, would fail the test.
        EXPECT_EQ(list.out, l.listed) << l.locale;
    }
    std::setlocale(LC_CTYPE, previous.c_str());

    const std::string cells = file("doctor.json");
    EXPECT_EQ(batch({"report", "morbidity-general", "--doctor", "000101", "--settlement", "selo", "--from",
                     "2024-01-01", "--to", "2024-06-15", "--config", config, "--cells", cells})
                  .status,
              0);
    // A form takes only an active doctor, and the refusal counts as a usage error. The check
    // command differs: in the AuditCommands tests it accepts an inactive one.
    const Outcome inactive = batch({"report", "morbidity-general", "--doctor", "000102", "--from", "2024-01-01", "--to",
                                    "2024-06-15", "--config", config, "--cells", file("inactive.json")});
    EXPECT_EQ(inactive.status, 2);
    EXPECT_FALSE(fs::exists(file("inactive.json")));
}

TEST_F(Batch, RuntimeFailuresExitWithOneAndLeaveNoFileBehind) {
    // A connection that fails says why in a sentence, and gives the client library's words.
    const std::string stranger = file("stranger.ini");
    // The user is named without a password, so the server is reached but the login fails. That
    // sets this case apart from the unreachable server, where no connection comes about.
    std::ofstream(stranger) << "[server]\nIP=127.0.0.1\nport=" << db->port() << "\ndatabase=t_batch\nuser=stranger\n";
    const struct {
        const char* name;
        std::string config;
        const char* cause;
        const char* client;
    } failures[] = {
        {"no server", unreachable, "No database server answers at 127.0.0.1, port 1", "refused"},
        {"no password for the user", stranger, "refused the login of user stranger", "no password supplied"},
    };
    for (const auto& f : failures) {
        const Outcome down = batch({"report", "visits-general", "--from", "2024-01-01", "--to", "2024-06-15",
                                    "--config", f.config, "--cells", file("down.json")});
        EXPECT_EQ(down.status, 1) << f.name;
        // Position 0 means that the message begins with these words; a find that fails gives npos
        // and does not pass. The explanation and the client library's own text may stand anywhere
        // after them.
        EXPECT_EQ(down.err.find("izvestai: Неможе да се поврзе со базата! "), 0u) << f.name << ": " << down.err;
        EXPECT_NE(down.err.find(f.cause), std::string::npos) << f.name << ": " << down.err;
        EXPECT_NE(down.err.find(f.client), std::string::npos) << f.name << ": " << down.err;
        EXPECT_FALSE(fs::exists(file("down.json"))) << f.name;
    }

    // The cluster's empty database "sorvana": connected, but without the practice's tables. One
    // sentence names the table, the server and the database; the server's words follow.
    const std::string empty = file("empty.ini");
    std::ofstream(empty) << "[server]\nIP=127.0.0.1\nport=" << db->port() << "\ndatabase=sorvana\n";
    const Outcome wrong = batch({"doctors", "--config", empty});
    EXPECT_EQ(wrong.status, 1);
    for (const std::string& named : {std::string("holds no table lekari"), std::string("127.0.0.1"),
                                    "port " + db->port(), std::string("sorvana")})
        EXPECT_NE(wrong.err.find(named), std::string::npos) << named << ": " << wrong.err;
    // A missing table has its own sentence, so the general wording for a server error must not
    // appear as well.
    EXPECT_EQ(wrong.err.find("reported an error"), std::string::npos) << wrong.err;

    // March 2022 holds only the visit of 1506994450X07. Characters ten to twelve of that number
    // are 0X0, the part the message has to quote. Two outputs are asked for so that neither is
    // left behind when the run fails.
    const Outcome bad =
        batch({"report", "morbidity-general", "--all-doctors", "--from", "2022-03-01", "--to", "2022-03-31", "--config",
               config, "--cells", file("bad.json"), "--pdf", file("bad.pdf")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("0X0"), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(file("bad.json")));
    EXPECT_FALSE(fs::exists(file("bad.pdf")));
}

// Maintenance of the practice's own program holds the visits table locked: the run ends within
// its time limit, saying which table and which program, writes nothing, and the next run works.
TEST_F(Batch, ALockedTableEndsTheRunWithinItsTimeLimitNamingTheProgramHoldingIt) {
    // Runs one statement on the owner's connection, which stays open between calls, so the
    // setting, the transaction and the lock below all belong to one session. The result is freed
    // after the check, as libpq requires.
    const auto exec = [](const char* sql) {
        PGresult* result = PQexec(db->owner(), sql);
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(db->owner());
        PQclear(result);
    };
    exec("set application_name = 'Sorvana odrzuvanje'");
    // PostgreSQL accepts LOCK TABLE only inside a transaction and holds the lock until that ends.
    // Access exclusive mode conflicts even with a plain SELECT, so the run has to wait for the
    // table.
    exec("begin");
    exec("lock table pregledi1 in access exclusive mode");
    const std::vector<std::string> args = {"report",     "visits-general",   "--from", "2024-01-01", "--to",
                                           "2024-06-15", "--config",         config,   "--timeout",  "2",
                                           "--cells",    file("locked.json")};
    const Outcome locked = batch(args);
    // Releases the lock before anything is checked, so the second run finds the table free. That
    // run uses the same arguments, including the limit of 2 seconds, which shows that the lock
    // alone ended the first.
    exec("commit");
    EXPECT_EQ(locked.status, 1);
    EXPECT_NE(locked.err.find("pregledi1"), std::string::npos) << locked.err;
    EXPECT_NE(locked.err.find("Sorvana odrzuvanje"), std::string::npos) << locked.err;
    EXPECT_FALSE(fs::exists(file("locked.json")));
    const Outcome next = batch(args);
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_TRUE(fs::exists(file("locked.json")));
}

// Every file and folder under dir, with the contents of the files.
std::map<std::string, std::string> listing(const fs::path& dir) {
    std::map<std::string, std::string> entries;
    // A folder is entered with a marker in place of contents, so one that was created and left
    // empty shows too. The map sorts by relative path, which makes two listings comparable
    // whatever order the file system returns.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
        entries[fs::relative(e.path(), dir).string()] = e.is_directory() ? "<folder>" : contents(e.path().string());
    return entries;
}

TEST_F(Batch, AFailedRunLeavesTheFilesThatWereThereBeforeAndCreatesNothing) {
    const fs::path earlier = dir / "earlier";
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const std::string period[] = {"--from", "2024-01-01", "--to", "2024-06-15", "--config", config};
    // The command's words, then the period of the fixture's good visit, then the rest.
    auto run = [&](std::vector<std::string> args) {
        // Puts the period after the first two words, so the arguments must have at least two:
        // {"report", "all", "--out", ...} becomes report all --from 2024-01-01 --to 2024-06-15
        // --config ... --out .... The period has to hold only the good visit, so that these cases
        // fail through their files and not through the data.
        args.insert(args.begin() + 2, std::begin(period), std::end(period));
        return args;
    };
    // The first two cases fail on writing, the other two on the visit with the X in March 2022.
    // The last names two levels of new folders, and neither may remain afterwards.
    const Case cases[] = {
        {"one file cannot be written",
         run({"report", "visits-general", "--cells", (earlier / "report.json").string(), "--pdf",
              (earlier / "report.pdf").string(), "--csv", (earlier / "missing" / "x.csv").string()})},
        // The last of the six forms' files cannot replace a folder of that name.
        {"the last file of report all cannot be written",
         run({"report", "all", "--all-doctors", "--out", earlier.string(), "--cells", "--csv"})},
        {"the run fails after the first files",
         {"report", "morbidity-general", "--all-doctors", "--from", "2022-03-01", "--to", "2022-03-31", "--config",
          config, "--cells", (earlier / "report.json").string(), "--pdf", (earlier / "report.pdf").string()}},
        {"report all into a new folder fails",
         {"report", "all", "--all-doctors", "--from", "2022-03-01", "--to", "2022-03-31", "--config", config, "--out",
          (earlier / "new" / "deeper").string(), "--pdf"}},
    };
    fs::remove_all(earlier);
    // A folder bearing the name of an export cannot be replaced by a file, which makes writing it
    // fail without depending on permissions. The call also creates the parent folder that the
    // files below need.
    fs::create_directories(earlier / "visits-children_2024-01-01_2024-06-15.csv");
    std::ofstream(earlier / "report.json") << "{ \"from\": \"an earlier run\" }\n";
    std::ofstream(earlier / "report.pdf") << "%PDF-1.4 earlier\n";
    std::ofstream(earlier / "morbidity-general_2024-01-01_2024-06-15.json") << "{}\n";
    // Taken once, after the setup, and used for every case: each must leave the folder exactly as
    // it was, so leftovers of one case, temporary files included, would also show in the next.
    const std::map<std::string, std::string> before = listing(earlier);
    for (const Case& c : cases) {
        const Outcome o = batch(c.args);
        EXPECT_EQ(o.status, 1) << c.name << ": " << o.err;
        EXPECT_EQ(listing(earlier), before) << c.name;
    }
}

// The register is a file the run reads and writes: an output that names it (or the
// configuration) is refused before anything runs, and the register keeps every byte. A recorded
// form is compared as it was handed in.
TEST_F(Batch, TheRegisterIsNoOutputAndARecordedFormIsComparedAsRecorded) {
    const std::string reg = file("handed-in.sqlite");
    const std::vector<std::string> run = {"report", "visits-general", "--from", "2024-01-01", "--to", "2024-03-31",
                                          "--config", config, "--record", "--register", reg};
    std::vector<std::string> first = run;
    first.insert(first.end(), {"--cells", file("recorded.json")});
    // The first recording into a new register, which makes it number 1; the commands below refer
    // to it by that number.
    ASSERT_EQ(batch(first).status, 0);
    const std::string kept = contents(reg);
    ASSERT_FALSE(kept.empty());

    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"a PDF over the register", {"--pdf", reg}},
        {"cells over the register by another name", {"--cells", (dir / "." / "handed-in.sqlite").string()}},
        {"an export over the configuration", {"--csv", config}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = run;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome o = batch(args);
        EXPECT_EQ(o.status, 2) << c.what << ": " << o.err;
        // Every one of these commands also carries --record, so unchanged bytes show that the
        // refusal came before the form was recorded, not merely before the output was written.
        EXPECT_EQ(contents(reg), kept) << c.what;
    }
    const Outcome all = batch({"report", "all", "--from", "2024-01-01", "--to", "2024-03-31", "--all-doctors",
                               "--config", config, "--record", "--register", reg, "--out", dir.string(), "--cells"});
    EXPECT_EQ(all.status, 0) << all.err; // the six files have names of their own
    // Read again because the run just before was allowed to record into the register; the earlier
    // copy no longer serves for comparison.
    const std::string six = contents(reg);
    const Outcome diff = batch({"register", "diff", "1", "--register", reg, "--json", reg, "--config", config});
    EXPECT_EQ(diff.status, 2) << diff.err;
    EXPECT_EQ(contents(reg), six);

    // Compared with the previous quarter, the recorded form's own cells are its column.
    const Outcome compared = batch({"compare", "visits-general", "--record", "1", "--register", reg, "--with",
                                    "previous", "--config", config, "--json", file("compared.json")});
    ASSERT_EQ(compared.status, 0) << compared.err;
    const QJsonObject recorded = QJsonDocument::fromJson(QByteArray::fromStdString(contents(file("recorded.json")))).object();
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(contents(file("compared.json")))).object();
    // The period comes from the record, as none was given. It is the first quarter of 2024, so the
    // one before it starts on 2023-10-01.
    EXPECT_EQ(json[QLatin1String("from")].toString(), QLatin1String("2024-01-01"));
    EXPECT_EQ(json[QLatin1String("other_from")].toString(), QLatin1String("2023-10-01"));
    const QJsonArray cells = json[QLatin1String("cells")].toArray();
    // With no cells the loop below would check nothing and the test would pass without comparing
    // anything.
    ASSERT_FALSE(cells.isEmpty());
    for (const QJsonValue& cell : cells) {
        const QString name = cell.toObject()[QLatin1String("cell")].toString();
        EXPECT_EQ(cell.toObject()[QLatin1String("now")].toString(), recorded[name].toString()) << name.toStdString();
    }
    // A recorded form brings its own period; one of another form is refused.
    EXPECT_EQ(batch({"compare", "visits-general", "--record", "1", "--register", reg, "--from", "2024-01-01",
                     "--config", config})
                  .status,
              2);
    // Record 1 is a visits-general form, so asking for it as visits-school is a usage error and
    // not an empty comparison.
    EXPECT_EQ(batch({"compare", "visits-school", "--record", "1", "--register", reg, "--config", config}).status, 2);

    // A file that fails after the form was recorded: the command says the record stands without
    // it, and the register lists the file as not on the disk.
    std::vector<std::string> failing = run;
    // The folder does not exist, so the PDF fails although the form itself can be made and
    // recorded.
    failing.insert(failing.end(), {"--pdf", file("no-such-folder/form.pdf")});
    const Outcome failed = batch(failing);
    EXPECT_EQ(failed.status, 1) << failed.err;
    EXPECT_NE(failed.err.find(reg), std::string::npos) << failed.err;
    const Outcome listed = batch({"register", "list", "--register", reg, "--json"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    // Relies on the list putting the newest record first, since the register already holds the
    // earlier runs of this test.
    const QJsonObject newest = QJsonDocument::fromJson(QByteArray::fromStdString(listed.out)).array().first().toObject();
    const QJsonObject pdf = newest[QLatin1String("exports")].toArray().first().toObject();
    EXPECT_EQ(pdf[QLatin1String("kind")].toString(), QLatin1String("pdf"));
    EXPECT_TRUE(pdf[QLatin1String("missing")].toBool()) << listed.out;
}

TEST_F(Batch, ExportsTheFilledForm) {
    const Outcome o = batch({"report", "visits-children", "--from", "2024-01-01", "--to", "2024-06-15", "--config",
                             config, "--pdf", file("deca.pdf"), "--rtf", file("deca.rtf"), "--csv", file("deca.csv")});
    ASSERT_EQ(o.status, 0) << o.err;
    // Reads the first n bytes without translating line ends. If the file is shorter or absent, the
    // zero bytes the string was filled with remain, and the comparison fails.
    auto head = [](const std::string& path, std::size_t n) {
        std::ifstream in(path, std::ios::binary);
        std::string text(n, '\0');
        in.read(text.data(), static_cast<std::streamsize>(n));
        return text;
    };
    EXPECT_EQ(head(file("deca.pdf"), 5), "%PDF-");
    EXPECT_EQ(head(file("deca.rtf"), 5), "{\\rtf");
    // The three bytes are the UTF-8 byte order mark.
    EXPECT_EQ(head(file("deca.csv"), 3), "\xEF\xBB\xBF");
}

TEST_F(Batch, AllSixFormsInOnePassEqualTheSingleRuns) {
    const std::string out = file("all");
    const Outcome o = batch({"report", "all", "--all-doctors", "--from", "2024-01-01", "--to", "2024-06-15", "--config",
                             config, "--out", out, "--cells"});
    ASSERT_EQ(o.status, 0) << o.err;
    for (const char* form : {"morbidity-general", "morbidity-school", "morbidity-children", "visits-general",
                             "visits-school", "visits-children"}) {
        const std::string single = file(std::string(form) + ".json");
        std::vector<std::string> args = {"report",     form,       "--from", "2024-01-01", "--to",
                                         "2024-06-15", "--config", config,   "--cells",    single};
        // rfind with position 0 can match only at the start, so it tests for a prefix. The choice
        // of doctors is added for morbidity forms alone, because a single visits form refuses it.
        if (std::string(form).rfind("morbidity", 0) == 0)
            args.emplace_back("--all-doctors");
        ASSERT_EQ(batch(args).status, 0) << form;
        // A morbidity form's file names every doctor's patients as "site".
        const bool morbidity = std::string(form).rfind("morbidity", 0) == 0;
        // Gives morbidity-general_site_2024-01-01_2024-06-15.json, but
        // visits-general_2024-01-01_2024-06-15.json, as a visits form has no doctor to name.
        std::ifstream a(out + "/" + form + (morbidity ? "_site" : "") + "_2024-01-01_2024-06-15.json");
        std::ifstream b(single);
        const std::string together((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
        const std::string alone((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
        // Two files that could not be opened would both read as empty and count as equal; this
        // check rules that out.
        EXPECT_FALSE(together.empty()) << form;
        EXPECT_EQ(together, alone) << form;
    }

    // One doctor's rural patients: the files say so, and overwrite none of the forms above.
    ASSERT_EQ(batch({"report", "all", "--doctor", "000101", "--settlement", "selo", "--from", "2024-01-01", "--to",
                     "2024-06-15", "--config", config, "--out", out, "--cells"})
                  .status,
              0);
    for (const char* name : {"morbidity-general_000101_selo_2024-01-01_2024-06-15.json",
                             "morbidity-general_site_2024-01-01_2024-06-15.json",
                             "visits-children_2024-01-01_2024-06-15.json"})
        EXPECT_TRUE(fs::exists(out + "/" + name)) << name;
    // Six files from the first run and three from the second, whose morbidity forms carry
    // 000101_selo in their names. The visits forms take neither choice, so their names are the
    // same in both runs and add nothing to the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 9);
}

} // namespace

int main(int argc, char** argv) {
    // Takes the test framework's own options out of the arguments before Qt reads them. The
    // application object that follows lives until the tests have run, as the exports and the
    // translators depend on it.
    testing::InitGoogleTest(&argc, argv);
    // Exports paint; the offscreen platform needs no display.
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
