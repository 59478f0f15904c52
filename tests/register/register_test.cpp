/*
 * Tests the register of filled forms from its smallest parts up to the file on disk. Visit prints
 * are encoded to bytes, decoded and compared, earlier periods are derived from a given one, and
 * changes between two counts are marked. The RegisterFile tests then store whole records in an
 * SQLite file and read them back, also after a killed write, a write without room and two programs
 * writing at once. Those three fork: the child does its part and ends without returning into the
 * test framework, and the parent waits for it before it reads the register.
 */
#include "register/formregister.h"
#include "register/periodcompare.h"
#include "register/visitprints.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace std::chrono;
using registry::FormVisits;
using registry::Keys;
using registry::VisitPrint;

// Takes prints in any order and sorts them, so that cases can be written freely and still compare
// equal to what the register gives back.
FormVisits visitsOf(std::vector<VisitPrint> prints) {
    FormVisits v;
    std::sort(prints.begin(), prints.end());
    v.prints = prints;
    // What the register would say of them: decoded from their own encoding.
    v.keys = registry::decodeVisits(registry::encodeVisits(v))->keys;
    return v;
}

TEST(VisitPrints, EncodingKeepsEveryVisitAndRefusesWhatItDidNotWrite) {
    // The smallest 32-bit number is written as -2147483647 - 1, because 2147483648 does not fit an
    // int before the minus is applied. With 2147483647 in the case above it, both ends of the
    // range are covered.
    const struct {
        const char* name;
        std::vector<VisitPrint> prints;
        Keys keys;
    } cases[] = {
        {"none", {}, Keys::Unique},
        {"running numbers with gaps", {{1, 7}, {2, 0xffffffffu}, {900000, 3}, {2147483647, 4}}, Keys::Unique},
        {"negative numbers", {{-2147483647 - 1, 1}, {-5, 2}, {0, 3}}, Keys::Unique},
        {"a number twice", {{10, 1}, {10, 2}, {11, 3}}, Keys::Repeated},
        {"no number", {{std::nullopt, 9}, {std::nullopt, 9}, {4, 1}}, Keys::Missing},
    };
    for (const auto& c : cases) {
        const FormVisits visits = visitsOf(c.prints);
        const std::vector<unsigned char> bytes = registry::encodeVisits(visits);
        const std::optional<FormVisits> back = registry::decodeVisits(bytes);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(*back, visits) << c.name;
        // visitsOf took its keys from decodeVisits too, so the comparison above cannot catch a
        // wrong kind of keys; this one, against the value in the table, can.
        EXPECT_EQ(back->keys, c.keys) << c.name;
        // About five bytes a visit with close running numbers, never more than ten.
        EXPECT_LE(bytes.size(), 3 + 10 * c.prints.size()) << c.name;
        if (!c.prints.empty()) {
            // One byte short must be refused, not read as fewer visits.
            const std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 1);
            EXPECT_FALSE(registry::decodeVisits(cut)) << c.name;
        }
    }
    // No bytes is not the same as no visits: the encoding of an empty list decodes, an empty
    // buffer does not.
    EXPECT_FALSE(registry::decodeVisits(std::vector<unsigned char>{}));
    EXPECT_FALSE(registry::decodeVisits(std::vector<unsigned char>{0x7f, 0, 0}));
}

TEST(VisitPrints, AQuarterOfCloseRunningNumbersTakesAboutFiveBytesAVisit) {
    std::vector<VisitPrint> prints;
    // Numbers three apart, up to 300000, with prints scattered by a multiplication that wraps
    // around in unsigned arithmetic. The limit below is then 5 * 100000 + 16 = 500016 bytes.
    for (std::int32_t n = 1; n <= 100000; ++n)
        prints.push_back({n * 3, static_cast<std::uint32_t>(n) * 2654435761u});
    EXPECT_LE(registry::encodeVisits(visitsOf(prints)).size(), 5 * prints.size() + 16);
}

TEST(VisitPrints, ComparesByRunningNumberOrByPrintsWhenNumbersDoNotTellVisitsApart) {
    // Visit 1 is the same in both, 2 is gone, 3 has a new print and 4 is new, so each kind of
    // change occurs once.
    const FormVisits then = visitsOf({{1, 10}, {2, 20}, {3, 30}});
    const FormVisits now = visitsOf({{1, 10}, {3, 31}, {4, 40}});
    const registry::VisitChanges byNumber = registry::compareVisits(then, now);
    EXPECT_FALSE(byNumber.byPrints);
    EXPECT_EQ(byNumber.added, (std::vector<VisitPrint>{{4, 40}}));
    EXPECT_EQ(byNumber.removed, (std::vector<VisitPrint>{{2, 20}}));
    // A changed visit is reported with its present print, 31, and not with the earlier 30.
    EXPECT_EQ(byNumber.changed, (std::vector<VisitPrint>{{3, 31}}));

    // Without numbers a changed visit is one removed and one added; two equal visits are two.
    const FormVisits thenBare = visitsOf({{std::nullopt, 10}, {std::nullopt, 10}, {std::nullopt, 30}});
    const FormVisits nowBare = visitsOf({{std::nullopt, 10}, {std::nullopt, 31}});
    const registry::VisitChanges byPrints = registry::compareVisits(thenBare, nowBare);
    EXPECT_TRUE(byPrints.byPrints);
    EXPECT_EQ(byPrints.added, (std::vector<VisitPrint>{{std::nullopt, 31}}));
    // One of the two 10s is matched by the 10 that is still there, so the other one counts as
    // removed.
    EXPECT_EQ(byPrints.removed, (std::vector<VisitPrint>{{std::nullopt, 10}, {std::nullopt, 30}}));
    // Without a number nothing ties the earlier print to the later one, so no visit can be called
    // changed.
    EXPECT_TRUE(byPrints.changed.empty());
}

TEST(EarlierPeriod, PreviousAndLastYear) {
    using registry::EarlierPeriod;
    // A whole month, quarter or year steps back to the whole one before it, whatever its length:
    // March with 31 days gives February with 28. Any other period gives as many days, ending the
    // day before it starts: 1 February to 30 April 2026 is 89 days, and so is 4 November to 31
    // January. LastYear keeps day and month, except that 29 February becomes the 28th.
    const struct {
        const char* name;
        data::Period period;
        EarlierPeriod which;
        data::Period expected;
    } cases[] = {
        {"a month", {2026y / 3 / 1, 2026y / 3 / 31}, EarlierPeriod::Previous, {2026y / 2 / 1, 2026y / 2 / 28}},
        {"January", {2026y / 1 / 1, 2026y / 1 / 31}, EarlierPeriod::Previous, {2025y / 12 / 1, 2025y / 12 / 31}},
        {"a quarter", {2026y / 7 / 1, 2026y / 9 / 30}, EarlierPeriod::Previous, {2026y / 4 / 1, 2026y / 6 / 30}},
        {"the first quarter", {2024y / 1 / 1, 2024y / 3 / 31}, EarlierPeriod::Previous, {2023y / 10 / 1, 2023y / 12 / 31}},
        {"a year", {2025y / 1 / 1, 2025y / 12 / 31}, EarlierPeriod::Previous, {2024y / 1 / 1, 2024y / 12 / 31}},
        // Three months that are no quarter, and a period of 29 days: as many days before.
        {"three months off the quarters", {2026y / 2 / 1, 2026y / 4 / 30}, EarlierPeriod::Previous,
         {2025y / 11 / 4, 2026y / 1 / 31}},
        {"29 days", {2026y / 4 / 5, 2026y / 5 / 3}, EarlierPeriod::Previous, {2026y / 3 / 7, 2026y / 4 / 4}},
        {"one day", {2024y / 3 / 1, 2024y / 3 / 1}, EarlierPeriod::Previous, {2024y / 2 / 29, 2024y / 2 / 29}},
        {"last year", {2026y / 7 / 1, 2026y / 9 / 30}, EarlierPeriod::LastYear, {2025y / 7 / 1, 2025y / 9 / 30}},
        {"29 February", {2024y / 2 / 1, 2024y / 2 / 29}, EarlierPeriod::LastYear, {2023y / 2 / 1, 2023y / 2 / 28}},
        {"from 29 February", {2024y / 2 / 29, 2024y / 3 / 10}, EarlierPeriod::LastYear, {2023y / 2 / 28, 2023y / 3 / 10}},
    };
    for (const auto& c : cases) {
        const data::Period got = registry::earlierPeriod(c.period, c.which);
        EXPECT_EQ(got.from, c.expected.from) << c.name;
        EXPECT_EQ(got.to, c.expected.to) << c.name;
    }
}

TEST(EarlierPeriod, MarkedChanges) {
    // A change is marked when the counts are at least five apart and the later one is also more
    // than double or less than half the earlier. From 12 to 5 is seven apart and below six, so it
    // is marked; from 100 to 60 stays above fifty. "-" counts as zero, and a text that is no count
    // is not marked.
    const struct {
        const char* then;
        const char* now;
        bool marked;
    } cases[] = {
        {"-", "5", true},     // from nothing to five
        {"-", "4", false},    // fewer than five apart
        {"10", "21", true},   // more than doubled
        {"10", "20", false},  // doubled, not more
        {"12", "5", true},    // less than half
        {"100", "60", false}, // forty apart, but not halved
        {"3", "-", false},
        {"14", "x", false}, // no count
    };
    for (const auto& c : cases)
        EXPECT_EQ(registry::markedChange(c.then, c.now), c.marked) << c.then << " -> " << c.now;
}

// GoogleTest makes a new fixture object for each test, so each one works in a temporary folder of
// its own, which goes away with the object.
class RegisterFile : public testing::Test {
protected:
    // Just names a place in the temporary folder; nothing is created there.
    std::filesystem::path path(const char* name) const { return std::filesystem::path(m_dir.path().toStdString()) / name; }

    // Two samples differ only in `madeAt`, which is also the time of their one export. Tests
    // change single fields of the copy they get.
    static registry::Record sample(const std::string& madeAt) {
        registry::Record r;
        r.filled.form = reports::morbidity::MorbidityForm::Deca;
        r.filled.period = {2026y / 7 / 1, 2026y / 9 / 30};
        r.filled.doctor = data::Doctor{"100001", "Д-р Тестовски", "01"};
        r.filled.settlement = data::Settlement::Grad;
        r.filled.institution.naziv = "ПЗУ Тест";
        r.filled.institution.mb_statistika = "4030990";
        // A count, the zero mark, Cyrillic text and an empty text, which must all come back as
        // they were.
        r.filled.cells = {{"memo5", "14"}, {"memo6", "-"}, {"lekar", "Д-р Тестовски"}, {"empty", ""}};
        r.database = {"127.0.0.1", 5432, "sorvana"};
        r.programVersion = "0.1";
        r.madeAt = madeAt;
        r.madeBy = "statistika";
        r.account = R"({"visitsRead": 3})";
        r.visits = visitsOf({{1, 10}, {2, 20}, {7, 30}});
        // Set apart from `visits`, so it has to agree with the number of prints in the line above.
        r.visitCount = 3;
        r.exports = {{"/tmp/a.pdf", "pdf", madeAt}};
        return r;
    }

    // Reads the file in binary, byte for byte, so that contents before and after can be compared.
    static std::string bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    QTemporaryDir m_dir;
};

TEST_F(RegisterFile, KeepsEveryPartOfARecordAndListsTheNewestFirst) {
    const std::filesystem::path file = path("folder/register.sqlite");
    {
        // Reading a register that is not there makes no file.
        const registry::FormRegister missing(file, registry::FormRegister::Access::Read);
        EXPECT_TRUE(missing.list().empty());
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // The path lies in a folder that does not exist yet, so writing has to make the folder as well
    // as the file.
    registry::FormRegister reg(file, registry::FormRegister::Access::Write);
    const std::int64_t first = reg.add(sample("2026-10-15T09:00:00+02:00"));
    registry::Record visitsForm = sample("2026-10-16T09:00:00+02:00");
    visitsForm.filled.form = reports::visits::VisitsForm::PosetaDeca;
    // A record without doctor, account or exports, to see that a missing doctor comes back as none
    // and an empty account as empty.
    visitsForm.filled.doctor.reset();
    visitsForm.account.clear();
    visitsForm.exports.clear();
    const std::int64_t second = reg.add(visitsForm);
    reg.addExport(first, {"/tmp/a.csv", "csv", "2026-10-17T10:00:00+02:00"});
    // There is no record 999. The call must pass without an error, and the checks at the end find
    // neither a third record nor one under that number.
    reg.addExport(999, {"/tmp/none.csv", "csv", "2026-10-17T10:00:00+02:00"});

    const std::optional<registry::Record> back = reg.record(first);
    ASSERT_TRUE(back);
    registry::Record expected = sample("2026-10-15T09:00:00+02:00");
    expected.id = first;
    // The later export follows the one stored with the record, so the order of exports is kept as
    // well.
    expected.exports.push_back({"/tmp/a.csv", "csv", "2026-10-17T10:00:00+02:00"});
    EXPECT_EQ(back->filled.form, expected.filled.form);
    EXPECT_EQ(back->filled.period.from, expected.filled.period.from);
    EXPECT_EQ(back->filled.period.to, expected.filled.period.to);
    ASSERT_TRUE(back->filled.doctor);
    EXPECT_EQ(back->filled.doctor->lekar_s, "100001");
    EXPECT_EQ(back->filled.doctor->ime, "Д-р Тестовски");
    EXPECT_EQ(back->filled.settlement, data::Settlement::Grad);
    EXPECT_EQ(back->filled.institution.naziv, "ПЗУ Тест");
    EXPECT_EQ(back->filled.institution.mb_statistika, "4030990");
    EXPECT_EQ(back->filled.cells, expected.filled.cells);
    EXPECT_EQ(back->database, expected.database);
    EXPECT_EQ(back->account, expected.account);
    EXPECT_EQ(back->visits, expected.visits);
    EXPECT_EQ(back->exports, expected.exports);
    EXPECT_EQ(back->madeBy, "statistika");

    const std::vector<registry::Record> listed = reg.list();
    ASSERT_EQ(listed.size(), 2u);
    // The second record is newer both by its time and by its place in the file, and comes first.
    EXPECT_EQ(listed[0].id, second);
    EXPECT_FALSE(listed[0].filled.doctor);
    EXPECT_EQ(listed[0].account, "");
    EXPECT_EQ(listed[1].id, first);
    EXPECT_EQ(listed[1].visitCount, 3u);
    EXPECT_FALSE(reg.record(999));
}

TEST_F(RegisterFile, RefusesWhatIsNoRegisterOfItsVersionAndLeavesItAsItWas) {
    const std::filesystem::path text = path("notes.txt");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is opened as a register.
    std::ofstream(text) << "not a database, but the user's own notes\n";

    const std::filesystem::path foreign = path("other.sqlite");
    const std::filesystem::path newer = path("newer.sqlite");
    // Both are sound SQLite files. The first does not set an application id and is to be refused
    // as no register; the second sets one along with version 99 and is to be refused as newer.
    for (const auto& [file, sql] : {std::pair{foreign, "create table t (x); insert into t values (1);"},
                                    std::pair{newer, "pragma application_id = 1230657106; pragma user_version = 99; "
                                                     "create table records (x);"}}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // A register whose middle is overwritten: its pages no longer read.
    const std::filesystem::path damaged = path("damaged.sqlite");
    {
        // The inner block closes the register before its file is overwritten from outside.
        registry::FormRegister reg(damaged, registry::FormRegister::Access::Write);
        for (int i = 0; i < 40; ++i)
            reg.add(sample("2026-10-15T09:00:00+02:00"));
    }
    {
        std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
        // The first 4096 bytes stay, and SQLite's header with them, so the file still looks like a
        // database and the damage lies further in.
        f.seekp(4096);
        const std::string junk(4 * 4096, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }

    // A record whose cells say "one byte follows" and hold nothing: no form has no cells.
    const std::filesystem::path noCells = path("no-cells.sqlite");
    {
        registry::FormRegister reg(noCells, registry::FormRegister::Access::Write);
        reg.add(sample("2026-10-15T09:00:00+02:00"));
    }
    {
        // Changed through SQLite itself, so the file's pages stay sound and just the content of
        // the record is wrong.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(noCells.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "update records set cells = x'00000001'", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    using Kind = registry::RegisterError::Kind;
    const struct {
        std::filesystem::path file;
        Kind kind;
    } cases[] = {{text, Kind::NotARegister}, {foreign, Kind::NotARegister}, {newer, Kind::Newer},
                 {damaged, Kind::Damaged},   {noCells, Kind::Damaged}};
    for (const auto& c : cases) {
        // Taken before either way of opening, so a change made by the reading or by the writing
        // attempt shows at the end.
        const std::string before = bytes(c.file);
        for (const auto access : {registry::FormRegister::Access::Read, registry::FormRegister::Access::Write}) {
            try {
                registry::FormRegister reg(c.file, access);
                // A damaged page may only show when it is read.
                reg.list();
                if (access == registry::FormRegister::Access::Write)
                    reg.add(sample("2026-10-15T09:00:00+02:00"));
                // Reached only if opening, listing and, for writing, adding all went through.
                ADD_FAILURE() << c.file << " was taken for a register";
            } catch (const registry::RegisterError& e) {
                EXPECT_EQ(e.kind(), c.kind) << c.file << ": " << e.what();
            }
        }
        // Compared inside EXPECT_TRUE, so that a failure does not print two binary files.
        EXPECT_TRUE(bytes(c.file) == before) << c.file << " was changed";
    }
}

// A program killed while it writes the register leaves its journal beside the file. A reader
// (the register's list, what changed since a record) undoes the unfinished write and reads the
// records written before it.
TEST_F(RegisterFile, AWriteOfAKilledProgramIsUndoneAndTheRecordsBeforeItRead) {
    const std::filesystem::path file = path("killed.sqlite");
    std::filesystem::path journal = file;
    // SQLite names its rollback journal after the database file with "-journal" added. The +=
    // appends to the name, where / would start a new path element.
    journal += "-journal";
    std::int64_t kept = 0;
    {
        // Closed again before the fork, because an SQLite connection must not be carried into a
        // child process.
        registry::FormRegister reg(file, registry::FormRegister::Access::Write);
        kept = reg.add(sample("2026-10-15T09:00:00+02:00"));
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A write larger than the page cache: its first pages reach the file before the commit.
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db,
                     "pragma cache_size = 8; begin immediate; update records set made_by = 'half-written'; "
                     "insert into visit_sets (digest, keys, visits, data) values (1, 'unique', 0, zeroblob(2000000));",
                     nullptr, nullptr, nullptr);
        // SIGKILL cannot be caught, so SQLite gets no chance to commit, roll back or delete the
        // journal.
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // This and the next check make sure there is something to undo: the journal is left, and the
    // unfinished text has really reached the database file.
    ASSERT_TRUE(std::filesystem::exists(journal));
    ASSERT_NE(bytes(file).find("half-written"), std::string::npos);

    const registry::FormRegister reg(file, registry::FormRegister::Access::Read);
    const std::vector<registry::Record> listed = reg.list();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].id, kept);
    EXPECT_EQ(listed[0].madeBy, "statistika");
    const std::optional<registry::Record> record = reg.record(kept);
    ASSERT_TRUE(record);
    // The visits of a sample do not depend on its time, so an empty one will do here.
    EXPECT_EQ(record->visits, sample("").visits);
    // Once the write is undone the journal has served its purpose and must be gone.
    EXPECT_FALSE(std::filesystem::exists(journal));
}

// The six forms of one run go in as one write: a register that runs out of room part-way (a file
// size limit standing in for a full disk) keeps none of them, never the first few.
TEST_F(RegisterFile, TheFormsOfOneRunAreRecordedAllOrNone) {
    const std::filesystem::path file = path("full.sqlite");
    {
        registry::FormRegister reg(file, registry::FormRegister::Access::Write);
        reg.add(sample("2026-10-15T09:00:00+02:00"));
    }
    // Leaves 96 KiB, or 98304 bytes, beyond the present size. At about five bytes a visit, 12000
    // visits take some 60000 bytes, so one form could fit but six cannot.
    const auto limit = static_cast<rlim_t>(std::filesystem::file_size(file) + 96 * 1024);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ ends the process. Ignored, the write past the limit fails with an
        // error instead, which the register can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit room{limit, limit};
        // The limit holds for the child process alone; the parent reads the file later without it.
        setrlimit(RLIMIT_FSIZE, &room);
        std::vector<registry::Record> six;
        for (std::uint32_t f = 0; f < 6; ++f) {
            six.push_back(sample("2026-10-16T09:00:00+02:00"));
            // The numbers of a form reach at most 11999 * 7 = 83993 above its own million, so no
            // two forms have a visit number in common.
            std::vector<VisitPrint> prints;
            for (std::uint32_t v = 0; v < 12'000; ++v)
                prints.push_back({static_cast<std::int32_t>(f * 1'000'000 + v * 7), v * 2654435761U});
            six.back().visits = visitsOf(prints);
        }
        int code = 0;
        try {
            registry::FormRegister reg(file, registry::FormRegister::Access::Write);
            // One call for the six records: six calls of add() would be six separate writes, and
            // the first could stay.
            reg.addAll(six);
        } catch (const registry::RegisterError&) {
            code = 3;
        }
        // _exit skips the destructors and exit handlers of the copied test process, so the child
        // does not remove the temporary folder that the parent still uses.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "the six records fit the limit: the test shows nothing";
    const registry::FormRegister reg(file, registry::FormRegister::Access::Read);
    // The one record left is the one added before the fork.
    EXPECT_EQ(reg.list().size(), 1u);
}

TEST_F(RegisterFile, AFolderThatCannotBeMadeIsSaidSo) {
    // A plain file stands where the folder would have to be, so the folder cannot be made.
    std::ofstream(path("a file")) << "not a folder";
    try {
        registry::FormRegister reg(path("a file") / "register.sqlite", registry::FormRegister::Access::Write);
        ADD_FAILURE() << "a register was made under a file";
    } catch (const registry::RegisterError& e) {
        EXPECT_EQ(e.kind(), registry::RegisterError::Kind::NoFolder) << e.what();
    }
}

TEST_F(RegisterFile, TwoProgramsRecordingAtOnceKeepEveryRecord) {
    // The file does not exist yet at the fork, so both programs may also try to create it at the
    // same time.
    const std::filesystem::path file = path("shared.sqlite");
    constexpr int Each = 60;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 0;
        try {
            registry::FormRegister reg(file, registry::FormRegister::Access::Write);
            for (int i = 0; i < Each; ++i)
                reg.add(sample("2026-10-15T09:00:00+02:00"));
        } catch (const std::exception& e) {
            // A failed expectation in the child would not reach the parent's results, so the child
            // reports through stderr and its exit code.
            std::fprintf(stderr, "the second program: %s\n", e.what());
            code = 1;
        }
        _exit(code);
    }
    {
        registry::FormRegister reg(file, registry::FormRegister::Access::Write);
        for (int i = 0; i < Each; ++i) {
            registry::Record r = sample("2026-10-15T09:00:01+02:00");
            // Each of these records has a visit set of its own, while the records of the child all
            // share the sample's set.
            r.visits = visitsOf({{i, static_cast<std::uint32_t>(i)}});
            const std::int64_t id = reg.add(r);
            // A second write for each record, which gives the other program one more point at
            // which to come in between.
            reg.addExport(id, {"/tmp/x.pdf", "pdf", r.madeAt});
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const registry::FormRegister reg(file, registry::FormRegister::Access::Read);
    const std::vector<registry::Record> all = reg.list();
    // Sixty records from each program make 120; a smaller number means that one write was lost.
    EXPECT_EQ(all.size(), 2u * Each);
    // Listing a record is not enough: each must also be found and read by its number.
    for (const registry::Record& r : all)
        EXPECT_TRUE(reg.record(r.id)) << r.id;
}

} // namespace
