#include "app/main/connectionsetup.h"
#include "app/main/inifile.h"
#include "app/main/serversettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

fs::path writeFile(const std::string& name, const std::string& content) {
    const fs::path path = fs::temp_directory_path() / ("izvestai-ini-" + name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

struct IniCase {
    const char* name;
    const char* content;
    const char* expected;
};

class ProfileString : public testing::TestWithParam<IniCase> {};

TEST_P(ProfileString, ReadsHostByPrivateProfileRules) {
    const IniCase& c = GetParam();
    const fs::path file = writeFile(c.name, c.content);
    EXPECT_EQ(app::readProfileString(file, "server", "IP"), c.expected);
    fs::remove(file);
}

const std::string LongValue(3000, 'x');
const std::string LongFile = "[server]\nIP=" + LongValue + "\n";
const std::string Truncated = LongValue.substr(0, 2047);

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

TEST(ProfileString, MissingFileGivesEmptyText) {
    EXPECT_EQ(app::readProfileString("/nonexistent/izvestai.ini", "server", "IP"), "");
}

// A file saved by an editor in a Unicode encoding starts with a byte-order mark; its keys are
// found as in a plain file and its values come back in UTF-8.
std::string utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(ProfileString, ReadsFilesWithAByteOrderMark) {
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
        EXPECT_EQ(app::readProfileString(file, "SERVER", "user"), user) << row.name;
        fs::remove(file);
    }
}

TEST(ProfileString, UnicodeFilesKeepWholeCharacters) {
    // A surrogate without its partner cannot be shown: it reads as the replacement mark.
    EXPECT_EQ(app::profileStringIn(utf16(u"[s]\nk=a\xD800" "b\n", false), "s", "k"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(app::profileStringIn(utf16(u"[s]\nk=\xDC00\n", true), "s", "k"), "\xEF\xBF\xBD");
    // The length limit does not cut a two-byte character in half.
    std::string value;
    for (int i = 0; i < 1500; ++i)
        value += "\xD0\xB0";
    const std::string limited = app::profileStringIn("\xEF\xBB\xBF[s]\nk=" + value + "\n", "s", "k");
    EXPECT_EQ(limited, value.substr(0, 2046));
    // Without a mark the bytes are taken as they are, also in the middle of a file.
    EXPECT_EQ(app::profileStringIn("[s]\nk=\xFF\xFE\xEF\xBB\xBF\n", "s", "k"), "\xFF\xFE\xEF\xBB\xBF");
}

TEST(ServerSettings, FixedValuesUnlessTheFileSaysOtherwise) {
    const fs::path plain = writeFile("settings-plain", "[server]\nIP=db\n");
    const data::ConnectionParams p = app::readServerSettings(plain);
    EXPECT_EQ(p.host, "db");
    EXPECT_EQ(p.port, "5432");
    EXPECT_EQ(p.database, "sorvana");
    EXPECT_EQ(p.user, "rv_user");

    const fs::path other = writeFile("settings-other", "[Server]\nip=db\nPORT=6000\nDatabase=prakt\nuser=reader\n");
    const data::ConnectionParams q = app::readServerSettings(other);
    EXPECT_EQ(q.port, "6000");
    EXPECT_EQ(q.database, "prakt");
    EXPECT_EQ(q.user, "reader");
    fs::remove(plain);
    fs::remove(other);
}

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
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0], "Неможе да се поврзе со базата!");
    EXPECT_FALSE(notifier.terminationRequested);
    EXPECT_EQ(connection.params().host, "127.0.0.1");
    fs::remove(file);
}

} // namespace
