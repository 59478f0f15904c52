/*
 * Checks how the ini file is read and turned into connection settings, how a failed connection is
 * reported and explained, and which days a period preset covers. The file-based tests write a
 * small ini file into a folder shared by the whole process, pass its path to the reader, compare
 * the result and remove the file. Others hand text or bytes straight to the function under test.
 * Many cases sit in tables whose rows hold an input and its expected result, so a new case is
 * often one more row. The set-up test makes a real attempt on the loopback address, with a
 * notifier that records what it is told.
 */
#include "app/shared/connectionproblem.h"
#include "app/shared/connectionsetup.h"
#include "app/shared/inifile.h"
#include "app/shared/periodpresets.h"
#include "app/shared/serversettings.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The folder of this run's files.
const fs::path& folder() {
    // Both statics are made on the first call and live until the process ends, so tests share one
    // folder and keep apart by file name. temp has to come before path, which is read from it.
    static const izv::test::TempFolder temp("izvestai-ini");
    static const fs::path path = temp.path();
    return path;
}

// Binary mode keeps the bytes as given: "\r\n" rows and UTF-16 text would otherwise be altered
// where line ends are translated. The stream is a temporary that closes at the end of its
// statement, so the content is written out before the path is returned. A repeated name overwrites
// the earlier file.
fs::path writeFile(const std::string& name, const std::string& content) {
    const fs::path path = folder() / ("izvestai-ini-" + name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// The pointers are not owned and must stay valid until the tests have run. The name serves as part
// of the file name and as the test's suffix, so it has to be unique and made of letters, digits
// and underscores.
struct IniCase {
    const char* name;
    const char* content;
    const char* expected;
};

// Empty on purpose: the class ties the rows below to TEST_P, and plain TEST cases may not use the
// same suite class.
class ProfileString : public testing::TestWithParam<IniCase> {};

TEST_P(ProfileString, ReadsHostByPrivateProfileRules) {
    const IniCase& c = GetParam();
    const fs::path file = writeFile(c.name, c.content);
    EXPECT_EQ(app::readProfileString(file, "server", "IP"), c.expected);
    fs::remove(file);
}

// Namespace-scope strings, because the last row below keeps c_str() pointers into them.
const std::string LongValue(3000, 'x');
const std::string LongFile = "[server]\nIP=" + LongValue + "\n";
// The value is 3000 characters long and its first 2047 are expected back, so returning it whole or
// cutting it elsewhere fails the row.
const std::string Truncated = LongValue.substr(0, 2047);

// The rows fix the reading rules. Section and key match whatever their case, and blanks around
// names and values are dropped. One matching pair of quotes is taken off: ""host"" gives "host"
// with its inner pair, while "host' keeps both marks. Only the first equals sign splits, so IP=a=b
// gives a=b. A key counts only inside its own section. An absent key and an empty value both give
// empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileString,
    testing::Values(IniCase{"plain", "[server]\nIP=10.0.0.5\n", "10.0.0.5"},
                    IniCase{"lower_case_names", "[SERVER]\nip=db.local\n", "db.local"},
                    IniCase{"blanks_around", "[ server ]\n  IP  =   10.0.0.5   \n", "10.0.0.5"},
                    IniCase{"double_quotes", "[server]\nIP=\"10.0.0.5\"\n", "10.0.0.5"},
                    IniCase{"single_quotes_inside_blanks", "[server]\nIP=  '10.0.0.5'  \n", "10.0.0.5"},
                    IniCase{"only_one_pair_removed", "[server]\nIP=\"\"host\"\"\n", "\"host\""},
                    IniCase{"unmatched_quote_kept", "[server]\nIP=\"host'\n", "\"host'"},
                    IniCase{"crlf_lines", "[server]\r\nIP=10.0.0.5\r\n", "10.0.0.5"},
                    IniCase{"first_equals_splits", "[server]\nIP=a=b\n", "a=b"},
                    IniCase{"key_in_other_section", "[client]\nIP=1.1.1.1\n[server]\nPort=1\n", ""},
                    IniCase{"section_after_other", "[client]\nIP=1.1.1.1\n[server]\nIP=2.2.2.2\n", "2.2.2.2"},
                    IniCase{"no_section", "IP=1.1.1.1\n", ""},
                    IniCase{"empty_value", "[server]\nIP=\n", ""},
                    IniCase{"truncated_to_2047", LongFile.c_str(), Truncated.c_str()}),
    [](const testing::TestParamInfo<IniCase>& row) { return std::string(row.param.name); });

// The result is the same as for an absent key, so a caller cannot tell from it whether the file
// exists.
TEST(ProfileString, MissingFileGivesEmptyText) {
    EXPECT_EQ(app::readProfileString("/nonexistent/izvestai.ini", "server", "IP"), "");
}

// A file saved by an editor in a Unicode encoding starts with a byte-order mark; its keys are
// found as in a plain file and its values come back in UTF-8.
std::string utf16(std::u16string_view text, bool bigEndian) {
    // The mark is U+FEFF written in the byte order of the units that follow; the reader has to
    // tell the two orders apart by it.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        // Splitting by shifts makes the result independent of the machine's own byte order: U+0440
        // gives 04 40 in big-endian and 40 04 in little-endian.
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        // The braces matter: they build a string of these two characters, while parentheses would
        // take the first as a repeat count. A zero byte, as in each ASCII letter, is kept as well.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(ProfileString, ReadsFilesWithAByteOrderMark) {
    // U+1F600 takes two UTF-16 units, D83D DE00, which must be joined before they become the four
    // bytes F0 9F 98 80. \xE9 is a single unit that becomes the two bytes C3 A9.
    const std::u16string text = u"[server]\r\nIP=10.0.0.5\r\nuser=\u0440\u0435\u0434 \U0001F600 \xE9\r\n";
    const std::string user = "\xD1\x80\xD0\xB5\xD0\xB4 \xF0\x9F\x98\x80 \xC3\xA9"; // "ред 😀 é" in UTF-8
    const struct {
        const char* name;
        std::string content;
    } rows[] = {
        {"utf8_mark", "\xEF\xBB\xBF[server]\r\nIP=10.0.0.5\r\nuser=" + user + "\r\n"},
        {"utf16_little_endian", utf16(text, false)},
        {"utf16_big_endian", utf16(text, true)},
    };
    for (const auto& row : rows) {
        const fs::path file = writeFile(row.name, row.content);
        EXPECT_EQ(app::readProfileString(file, "server", "IP"), "10.0.0.5") << row.name;
        // Here the caller's section name differs in case from the file's, the reverse of the
        // lower_case_names row.
        EXPECT_EQ(app::readProfileString(file, "SERVER", "user"), user) << row.name;
        fs::remove(file);
    }
}

// profileStringIn takes the bytes themselves, so no file is needed. The literals are split before
// "b" because b is a hex digit and would otherwise be read as part of the escape.
TEST(ProfileString, UnicodeFilesKeepWholeCharacters) {
    // A surrogate without its partner cannot be shown: it reads as the replacement mark.
    EXPECT_EQ(app::profileStringIn(utf16(u"[s]\nk=a\xD800" "b\n", false), "s", "k"), "a\xEF\xBF\xBD" "b");
    // DC00 is the second half of a pair with no first half before it. It is written big-endian, so
    // both byte orders meet a broken pair.
    EXPECT_EQ(app::profileStringIn(utf16(u"[s]\nk=\xDC00\n", true), "s", "k"), "\xEF\xBF\xBD");
    // The length limit does not cut a two-byte character in half.
    std::string value;
    // 1500 letters of two bytes each make 3000 bytes, well over the limit.
    for (int i = 0; i < 1500; ++i)
        value += "\xD0\xB0";
    const std::string limited = app::profileStringIn("\xEF\xBB\xBF[s]\nk=" + value + "\n", "s", "k");
    // A cut at 2047 bytes would fall inside the 1024th letter, so the result stops after 1023
    // whole letters, which take 2046 bytes.
    EXPECT_EQ(limited, value.substr(0, 2046));
    // Without a mark the bytes are taken as they are, also in the middle of a file.
    EXPECT_EQ(app::profileStringIn("[s]\nk=\xFF\xFE\xEF\xBB\xBF\n", "s", "k"), "\xFF\xFE\xEF\xBB\xBF");
}

TEST(ServerSettings, FixedValuesUnlessTheFileSaysOtherwise) {
    const fs::path plain = writeFile("settings-plain", "[server]\nIP=db\n");
    // Only the host is in this file; the port, database and user expected below are the built-in
    // values.
    const data::ConnectionParams p = app::readServerSettings(plain);
    EXPECT_EQ(p.host, "db");
    EXPECT_EQ(p.port, "5432");
    EXPECT_EQ(p.database, "sorvana");
    EXPECT_EQ(p.user, "rv_user");

    // Each key given here replaces its built-in value, and the mixed case of the names makes no
    // difference.
    const fs::path other = writeFile("settings-other", "[Server]\nip=db\nPORT=6000\nDatabase=prakt\nuser=reader\n");
    const data::ConnectionParams q = app::readServerSettings(other);
    EXPECT_EQ(q.port, "6000");
    EXPECT_EQ(q.database, "prakt");
    EXPECT_EQ(q.user, "reader");
    fs::remove(plain);
    fs::remove(other);
}

// Whole seconds from 0 to 86400 are taken as written. Whatever else the rows hold falls back to
// 300 instead of being clipped or read in part: 86401 does not become 86400, and 5min does not
// become 5.
TEST(ServerSettings, StatementTimeLimitFromTheFile) {
    const struct {
        const char* line;
        int seconds;
    } rows[] = {
        {"", 300}, // the usual five minutes
        {"timeout=60", 60},
        {"Timeout=0", 0}, // no limit
        {"timeout=86400", 86'400},
        {"timeout=86401", 300}, // beyond a day: the usual limit
        {"timeout=-5", 300},
        {"timeout=5min", 300},
        {"timeout=", 300},
    };
    for (const auto& r : rows) {
        // The empty row adds just a blank line, so the key is absent. The name is reused because
        // each round removes its file.
        const fs::path file = writeFile("settings-timeout", std::string("[server]\nIP=db\n") + r.line + "\n");
        EXPECT_EQ(app::readServerSettings(file).statementTimeoutSeconds, r.seconds) << r.line;
        fs::remove(file);
    }
}

// The encoding of a SQL_ASCII database's text, as the server names it; what is not a known
// encoding leaves UTF-8.
TEST(ServerSettings, EncodingOfTheTextOfADatabaseThatDeclaresNone) {
    // Different spellings lead to one server name: WIN1251, windows-1251 and cp1251 all give
    // WIN1251. An unknown name gives the same empty text as an absent key, and so does the bare
    // prefix WIN, which must not match a longer name.
    const struct {
        const char* line;
        const char* encoding;
    } rows[] = {
        {"", ""},
        {"encoding=WIN1251", "WIN1251"},
        {"Encoding=windows-1251", "WIN1251"},
        {"encoding=cp1251", "WIN1251"},
        {"encoding=utf-8", "UTF8"},
        {"encoding=iso-8859-5", "ISO_8859_5"},
        {"encoding=koi8-r", "KOI8R"},
        {"encoding=latin2", "LATIN2"},
        {"encoding=MAC C", ""},
        {"encoding=WIN", ""},
        {"encoding=cp99999", ""},
    };
    for (const auto& r : rows) {
        const fs::path file = writeFile("settings-encoding", std::string("[server]\nIP=db\n") + r.line + "\n");
        EXPECT_EQ(app::readServerSettings(file).sqlAsciiEncoding, r.encoding) << r.line;
        fs::remove(file);
    }
}

// Takes the place of the user interface: it returns at once and keeps the messages in order, so a
// test can count them. The flag is never reset, so each test needs a fresh object.
class RecordingNotifier : public app::SetupNotifier {
public:
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void requestTermination() override { terminationRequested = true; }
    std::vector<std::string> messages;
    bool terminationRequested = false;
};

TEST(ConnectionSetup, UnreachableServerShowsOneMessageWithinSeconds) {
    // A loopback port where nothing listens is refused at once; the message comes once and
    // the set-up completes.
    const fs::path file = writeFile("unreachable", "[server]\nIP=127.0.0.1\nport=1\n");
    data::Connection connection;
    RecordingNotifier notifier;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(app::setUpConnection(connection, file, notifier));
    // A wide bound that catches a hang and does not measure speed. The steady clock is unaffected
    // when the system time is changed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    // ASSERT stops the test here on a wrong count, since the next line reads the first element.
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0], "Неможе да се поврзе со базата!");
    EXPECT_FALSE(notifier.terminationRequested);
    // The settings stay readable on the connection even though connecting failed.
    EXPECT_EQ(connection.params().host, "127.0.0.1");
    fs::remove(file);
}

} // namespace

namespace {

using namespace std::chrono;
using app::PeriodPreset;

// The current day is part of the row, so results do not depend on the day the tests run. Both ends
// belong to the period.
struct PresetCase {
    const char* name;
    year_month_day today;
    PeriodPreset preset;
    year_month_day from;
    year_month_day to;
};

class Presets : public testing::TestWithParam<PresetCase> {};

TEST_P(Presets, GiveTheWholePeriodBeforeToday) {
    const PresetCase& c = GetParam();
    const data::Period period = app::presetPeriod(c.preset, c.today);
    EXPECT_EQ(period.from, c.from);
    EXPECT_EQ(period.to, c.to);
}

// The previous periods are whole calendar ones and leave out the running one even on its last day:
// on 30 September 2026 the previous quarter is still April to June. LastThreeMonths differs, as it
// ends on the current day. From 31 May 2023 it goes back to February, which has no 31st, so it
// starts on the 28th.
INSTANTIATE_TEST_SUITE_P(
    ReferenceDays, Presets,
    testing::Values(
        PresetCase{"month_in_january", 2026y / 1 / 15, PeriodPreset::PreviousMonth, 2025y / 12 / 1, 2025y / 12 / 31},
        PresetCase{"month_before_leap_march", 2024y / 3 / 31, PeriodPreset::PreviousMonth, 2024y / 2 / 1,
                   2024y / 2 / 29},
        PresetCase{"quarter_in_january", 2026y / 1 / 15, PeriodPreset::PreviousQuarter, 2025y / 10 / 1,
                   2025y / 12 / 31},
        PresetCase{"quarter_on_its_last_day", 2026y / 9 / 30, PeriodPreset::PreviousQuarter, 2026y / 4 / 1,
                   2026y / 6 / 30},
        PresetCase{"quarter_on_its_first_day", 2026y / 7 / 1, PeriodPreset::PreviousQuarter, 2026y / 4 / 1,
                   2026y / 6 / 30},
        PresetCase{"half_year_in_march", 2024y / 3 / 31, PeriodPreset::PreviousHalfYear, 2023y / 7 / 1,
                   2023y / 12 / 31},
        PresetCase{"half_year_in_july", 2026y / 7 / 1, PeriodPreset::PreviousHalfYear, 2026y / 1 / 1, 2026y / 6 / 30},
        PresetCase{"year_on_new_years_eve", 2026y / 12 / 31, PeriodPreset::PreviousYear, 2025y / 1 / 1,
                   2025y / 12 / 31},
        PresetCase{"last_three_months_from_31_may", 2023y / 5 / 31, PeriodPreset::LastThreeMonths, 2023y / 2 / 28,
                   2023y / 5 / 31}),
    [](const testing::TestParamInfo<PresetCase>& row) { return std::string(row.param.name); });

// The loop follows the program's own list, so a preset added there is covered too. Two presets
// sharing a key would fail, as a key reads back as one preset.
TEST(Presets, KeysReadBack) {
    for (PeriodPreset preset : app::AllPeriodPresets)
        EXPECT_EQ(app::presetFromKey(app::presetKey(preset)), preset);
    EXPECT_EQ(app::presetFromKey("next-decade"), std::nullopt);
}

// The client library's own texts, as it writes them for each kind of failure.
TEST(ConnectionProblem, CauseFromTheClientLibrarysText) {
    // The word FATAL alone decides nothing: it occurs with a wrong password, a missing database, a
    // server not ready and the Other row. An unresolved host name counts as Unreachable, and a
    // password that was never supplied as WrongPassword.
    const std::pair<const char*, app::ConnectionFault> rows[] = {
        {"connection to server at \"127.0.0.1\", port 1 failed: Connection refused\n\tIs the server running on that "
         "host and accepting TCP/IP connections?",
         app::ConnectionFault::Unreachable},
        {"could not translate host name \"dbserver\" to address: Name or service not known",
         app::ConnectionFault::Unreachable},
        {"connection to server on socket \"/var/run/postgresql/.s.PGSQL.5432\" failed: No such file or directory",
         app::ConnectionFault::Unreachable},
        {"connection to server at \"10.0.0.5\", port 5432 failed: FATAL:  password authentication failed for user "
         "\"rv_user\"",
         app::ConnectionFault::WrongPassword},
        {"connection to server at \"10.0.0.5\", port 5432 failed: fe_sendauth: no password supplied",
         app::ConnectionFault::WrongPassword},
        {"connection to server at \"10.0.0.5\", port 5432 failed: FATAL:  database \"sorvana\" does not exist",
         app::ConnectionFault::DatabaseMissing},
        {"connection to server at \"10.255.255.1\", port 5432 failed: timeout expired", app::ConnectionFault::TimedOut},
        {"connection to server at \"10.0.0.5\", port 5432 failed: FATAL:  sorry, too many clients already",
         app::ConnectionFault::Other},
        {"connection to server at \"127.0.0.1\", port 30814 failed: FATAL:  the database system is shutting down",
         app::ConnectionFault::NotReady},
        {"connection to server at \"127.0.0.1\", port 30814 failed: FATAL:  the database system is starting up",
         app::ConnectionFault::NotReady},
    };
    for (const auto& [text, fault] : rows)
        EXPECT_EQ(app::classifyConnectionFailure(text), fault) << text;
}

// The text shown to the user names the host, the port and the absent file, while the client
// library's own words are kept unchanged in details.
TEST(ConnectionProblem, NamesHostPortAndAMissingConfigurationFile) {
    data::ConnectionParams params;
    params.host = "dbserver";
    params.port = "5433";
    const char* client = "could not translate host name \"dbserver\" to address: Name or service not known";
    const fs::path missing = "/nonexistent/rovelplus.ini";
    const app::ConnectionProblem problem = app::explainConnectionFailure(params, client, missing);
    EXPECT_TRUE(problem.text.startsWith(QStringLiteral("Неможе да се поврзе со базата!"))) << problem.text.toStdString();
    EXPECT_TRUE(problem.text.contains(QStringLiteral("dbserver"))) << problem.text.toStdString();
    EXPECT_TRUE(problem.text.contains(QStringLiteral("5433"))) << problem.text.toStdString();
    EXPECT_TRUE(problem.text.contains(QStringLiteral("/nonexistent/rovelplus.ini"))) << problem.text.toStdString();
    EXPECT_FALSE(problem.text.contains(QStringLiteral("Name or service"))) << "the client's text is a detail";
    EXPECT_EQ(problem.details, QString::fromLatin1(client));

    // The counterpart: once the file exists, its path is no longer mentioned.
    const fs::path present = writeFile("problem-present", "[server]\nIP=dbserver\n");
    EXPECT_FALSE(app::explainConnectionFailure(params, client, present).text.contains(QString::fromStdString(present.string())));
    fs::remove(present);
}

} // namespace
