/*
 * Checks that a set of output files takes effect as a whole or not at all. The tests add
 * destinations with writer callbacks, commit, and compare the folder with what it should hold;
 * each starts with an earlier PDF and an earlier CSV in a temporary folder. They cover failures
 * before and during a commit, a process stopped between two steps, permissions, pipes and devices,
 * symbolic links, and two names for one file.
 */
#include "reportdoc/outputset.h"
#include "tests/support/devices.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using izv::test::makeDevice;
using reportdoc::OutputSet;

// A file that cannot be opened gives an empty string, the same as an empty file, so a caller that
// cares must check separately that it exists. On a named pipe this waits for a writer and reads
// until the writing end is closed.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file and folder under dir, with the contents of the files.
std::map<std::string, std::string> listing(const fs::path& dir) {
    // Keys are paths relative to dir, such as "all/2024/x.csv", and hidden files are listed too,
    // so a temporary file left behind shows up in a comparison. Whatever is neither a folder nor a
    // regular file is recorded without being opened, because reading from a device may never end.
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
        entries[fs::relative(e.path(), dir).string()] = e.is_directory()      ? "<folder>"
                                                        : e.is_regular_file() ? contents(e.path())
                                                                              : "<device>";
    return entries;
}

QString q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

OutputSet::Writer text(const std::string& bytes) {
    // The bytes are captured by copy, so the writer can be called after the caller's string is
    // gone. A short write counts as a failure and carries the device's own message.
    return [bytes](QIODevice& out) {
        return out.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size())
                   ? reportdoc::WriteResult{}
                   : reportdoc::WriteResult::failure(out.errorString());
    };
}

// A writer that gives up after writing part of its file, as an export whose device fails does.
reportdoc::WriteResult failsPartWay(QIODevice& out) {
    // All 13 characters are sent before the failure is reported, so the set has a half-written
    // file to deal with. The result of this write is not needed, since the writer fails in any
    // case.
    out.write("%PDF-1.4 half", 13);
    return reportdoc::WriteResult::failure(QStringLiteral("the device failed"));
}

class OutputSetTest : public testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(tempDir.isValid());
        dir = fs::path(tempDir.path().toStdString());
        // The unnamed stream closes at the end of the statement, so the contents are in the file
        // before a test looks at it.
        std::ofstream(dir / "report.pdf") << "earlier pdf";
        std::ofstream(dir / "report.csv") << "earlier csv";
    }
    QTemporaryDir tempDir;
    fs::path dir;
};

TEST_F(OutputSetTest, AFailureAnywhereLeavesEveryFileAsItWasAndCreatesNothing) {
    struct Case {
        const char* name;
        // Adds the outputs and commits; false when a step failed as it should.
        std::function<bool(OutputSet&, const fs::path&)> run;
    };
    // Each case joins the steps that must succeed with && and negates only the step that must
    // fail, if it has one. A failure at the wrong step therefore makes run return false.
    const Case cases[] = {
        {"a writer fails part-way",
         [](OutputSet& set, const fs::path& d) {
             return set.add(q(d / "report.csv"), text("new csv")).ok && !set.add(q(d / "report.pdf"), failsPartWay).ok;
         }},
        {"a destination in a folder that does not exist",
         [](OutputSet& set, const fs::path& d) {
             return set.add(q(d / "report.pdf"), text("new pdf")).ok &&
                    !set.add(q(d / "missing" / "x.csv"), text("x")).ok;
         }},
        {"a destination that is a folder",
         [](OutputSet& set, const fs::path& d) {
             fs::create_directory(d / "taken.csv");
             return set.add(q(d / "report.pdf"), text("new pdf")).ok && !set.add(q(d / "taken.csv"), text("x")).ok;
         }},
        // The first file is already in place when the folder of the second cannot be made: the
        // first is put back.
        {"the commit fails part-way",
         [](OutputSet& set, const fs::path& d) {
             set.createFolder(q(d / "new" / "deeper"));
             const bool added = set.add(q(d / "report.pdf"), text("new pdf")).ok &&
                                set.add(q(d / "new" / "deeper" / "x.csv"), text("x")).ok;
             // The obstacle is put there only after both adds have succeeded. createFolder makes
             // nothing before the commit, so the name "new" is still free and the commit is the
             // first to run into the file.
             std::ofstream(d / "new") << "a file where the folder should go";
             return added && !set.commit().ok;
         }},
        // The first two files are in place when the third's name has become a folder: both are
        // put back.
        {"the third file cannot take its place",
         [](OutputSet& set, const fs::path& d) {
             std::ofstream(d / "third.txt") << "earlier third";
             const bool added = set.add(q(d / "report.pdf"), text("new pdf")).ok &&
                                set.add(q(d / "report.csv"), text("new csv")).ok &&
                                set.add(q(d / "third.txt"), text("new third")).ok;
             // The swap from file to folder comes after the add, which would have refused a folder
             // as the case above shows. This way the trouble is met only in the commit.
             fs::remove(d / "third.txt");
             fs::create_directory(d / "third.txt");
             return added && !set.commit().ok;
         }},
        {"the set is dropped without a commit",
         [](OutputSet& set, const fs::path& d) { return set.add(q(d / "report.pdf"), text("new pdf")).ok; }},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> before = listing(dir);
        {
            // The set lives only inside this block, so its destructor has done its cleaning up
            // before the folder is listed again.
            OutputSet set;
            EXPECT_TRUE(c.run(set, dir)) << c.name;
            // What the case itself put there is part of the expected state.
            for (const char* own : {"taken.csv", "new", "third.txt"}) {
                if (fs::exists(dir / own))
                    before[own] = fs::is_directory(dir / own) ? "<folder>" : contents(dir / own);
            }
        }
        EXPECT_EQ(listing(dir), before) << c.name;
        // remove_all accepts a path that does not exist, so the same three calls serve whichever
        // case has just run and the next one starts with the two earlier files alone.
        fs::remove_all(dir / "taken.csv");
        fs::remove_all(dir / "new");
        fs::remove_all(dir / "third.txt");
    }
}

// A program killed part-way through a commit leaves every destination with its old file or its
// new one, never without a file. The commit runs in a child process that ends without a word
// (no destructor, no rollback) after its first, second, ... change on the disk.
TEST_F(OutputSetTest, AProgramKilledPartWayThroughACommitLeavesEachFileOldOrNew) {
    int stoppedAt = 0;
    // The number of steps is not known in advance, so the loop has no fixed end. If a run calls
    // the hook four times, rounds 1 to 4 are stopped after that many steps and round 5 completes
    // and breaks out.
    for (int stopAfter = 1;; ++stopAfter) {
        // Written again in each round, because the child of the round before may already have
        // replaced one file or both.
        std::ofstream(dir / "report.pdf") << "earlier pdf";
        std::ofstream(dir / "report.csv") << "earlier csv";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            OutputSet set;
            int steps = 0;
            set.setStepHook([&] {
                // Status 3 marks a child stopped by the hook, 0 a finished commit and 1 a failure.
                // _exit also skips the destructor of the child's copy of the fixture, which would
                // delete the folder the parent is about to check.
                if (++steps == stopAfter)
                    ::_exit(3);
            });
            const bool ok = set.add(q(dir / "report.pdf"), text("new pdf")).ok &&
                            set.add(q(dir / "report.csv"), text("new csv")).ok && set.commit().ok;
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        for (const char* name : {"report.pdf", "report.csv"}) {
            // substr(1) drops the dot, so ".pdf" gives "pdf" and the contents must be "earlier
            // pdf" or "new pdf". One file may be new while the other is still old; what is ruled
            // out is a missing, empty or half-written one.
            const std::string extension = fs::path(name).extension().string().substr(1);
            ASSERT_TRUE(fs::is_regular_file(dir / name)) << name << " after step " << stopAfter;
            const std::string now = contents(dir / name);
            EXPECT_TRUE(now == "earlier " + extension || now == "new " + extension)
                << name << " after step " << stopAfter << ": " << now;
        }
        // Any status but 3 means the child came to its own end, so the loop stops here even if the
        // commit failed; the check for 0 then reports that failure.
        if (WEXITSTATUS(status) != 3) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(contents(dir / "report.pdf"), "new pdf");
            EXPECT_EQ(contents(dir / "report.csv"), "new csv");
            break;
        }
        stoppedAt = stopAfter;
        // A stopped child cannot tidy up, so files it left under names starting with a dot are
        // removed before the next round.
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
            if (e.path().filename().string().front() == '.')
                fs::remove(e.path());
        }
    }
    // The commit was stopped between its steps, not only before or after it.
    EXPECT_GE(stoppedAt, 2);
}

TEST_F(OutputSetTest, ACommitPutsEveryFileInPlaceAndKeepsTheReplacedFilesPermissions) {
    // This is mode 0640. It is set on the earlier file so that the check at the end can tell
    // whether the new file took it over.
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(q(dir / "report.pdf"), permissions));
    OutputSet set;
    set.createFolder(q(dir / "all" / "2024"));
    ASSERT_TRUE(set.add(q(dir / "report.pdf"), text("new pdf")).ok);
    ASSERT_TRUE(set.add(q(dir / "all" / "2024" / "x.csv"), text("x")).ok);
    // Nothing is visible before the commit.
    EXPECT_EQ(contents(dir / "report.pdf"), "earlier pdf");
    // createFolder has only noted the folder so far; the commit makes both levels, "all" and
    // "all/2024".
    EXPECT_FALSE(fs::exists(dir / "all"));
    ASSERT_TRUE(set.commit().ok);

    // The listing has to match exactly, so it also shows that the commit left no temporary file
    // behind and did not touch report.csv.
    const std::map<std::string, std::string> expected = {
        {"all", "<folder>"},           {"all/2024", "<folder>"},  {"all/2024/x.csv", "x"},
        {"report.csv", "earlier csv"}, {"report.pdf", "new pdf"},
    };
    EXPECT_EQ(listing(dir), expected);
    // QFile::permissions can also report what the current user may do, in separate User bits. The
    // mask keeps only the nine owner, group and other bits, which can be compared with the value
    // set above.
    const auto modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(q(dir / "report.pdf")) & modeBits, permissions);
}

TEST_F(OutputSetTest, ADeviceOrANamedPipeIsWrittenIntoAndStaysWhatItWas) {
    // The pipe's reader gets every byte; the device swallows them.
    const fs::path pipe = dir / "pipe.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string heard;
    // Opening a pipe for reading normally waits until someone opens it for writing, and the other
    // way round, so the reader needs a thread of its own beside the commit.
    std::thread reader([&] { heard = contents(pipe); });
    const fs::path device = makeDevice(dir, "mynull", 3);

    OutputSet set;
    ASSERT_TRUE(set.add(q(device), text("into the device")).ok);
    ASSERT_TRUE(set.add(q(pipe), text("through the pipe")).ok);
    ASSERT_TRUE(set.add(q(dir / "report.pdf"), text("new pdf")).ok);
    const reportdoc::WriteResult committed = set.commit();
    // heard is written by the other thread and may be read only after the join.
    reader.join();
    ASSERT_TRUE(committed.ok) << committed.message.toStdString();

    EXPECT_EQ(heard, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_EQ(contents(dir / "report.pdf"), "new pdf");
}

TEST_F(OutputSetTest, ADeviceThatCannotBeWrittenFailsTheCommitAndPutsTheFilesBack) {
    const fs::path full = makeDevice(dir, "myfull", 7);
    OutputSet set;
    ASSERT_TRUE(set.add(q(dir / "report.pdf"), text("new pdf")).ok);
    ASSERT_TRUE(set.add(q(dir / "fresh.csv"), text("new file")).ok);
    // Adding the device succeeds although it cannot be written; the error comes up only in the
    // commit, when two regular files already belong to the set.
    ASSERT_TRUE(set.add(q(full), text("no room for this")).ok);
    const reportdoc::WriteResult committed = set.commit();

    EXPECT_FALSE(committed.ok);
    // The message has to name the destination that failed, since the set holds several.
    EXPECT_TRUE(committed.message.contains(q(full))) << committed.message.toStdString();
    EXPECT_TRUE(fs::is_character_file(full));
    // fresh.csv is not in the list: it had no earlier file, so after the failure it must not exist
    // at all, while report.pdf has its earlier contents.
    const std::map<std::string, std::string> expected = {
        {"myfull", "<device>"}, {"report.csv", "earlier csv"}, {"report.pdf", "earlier pdf"}};
    EXPECT_EQ(listing(dir), expected);
}

// A link stays a link and the file it points to gets the contents, as the shell's '>' does:
// a user who keeps the forms' folder behind a link finds the new file there.
TEST_F(OutputSetTest, ALinkIsKeptAndTheFileItPointsToIsWritten) {
    fs::create_directory(dir / "kept");
    std::ofstream(dir / "kept" / "target.csv") << "earlier";
    // A relative target is resolved from the folder of the link, not from the working directory,
    // so this one leads to dir/kept/target.csv.
    fs::create_symlink("kept/target.csv", dir / "link.csv");
    // The target does not exist yet; the commit has to create it inside "kept" and leave the link
    // itself alone.
    fs::create_symlink("kept/missing.csv", dir / "dangling.csv");

    OutputSet set;
    ASSERT_TRUE(set.add(q(dir / "link.csv"), text("new")).ok);
    ASSERT_TRUE(set.add(q(dir / "dangling.csv"), text("made")).ok);
    ASSERT_TRUE(set.commit().ok);

    EXPECT_TRUE(fs::is_symlink(dir / "link.csv"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.csv"));
    EXPECT_EQ(fs::read_symlink(dir / "link.csv"), "kept/target.csv");
    EXPECT_EQ(contents(dir / "kept" / "target.csv"), "new");
    EXPECT_EQ(contents(dir / "kept" / "missing.csv"), "made");
    // Exactly two entries, target.csv and missing.csv, so no temporary file stays beside the files
    // the links point to.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "kept"), fs::directory_iterator()), 2);
}

TEST_F(OutputSetTest, NamesOfOneFileHaveOneIdentityAndAreRefusedTheSecondTime) {
    fs::create_symlink("report.pdf", dir / "alias.pdf");
    struct Case {
        const char* name;
        fs::path first;
        fs::path second;
    };
    // The folder "x" is never created, so the name through ".." has to come out right without "x"
    // being found on the disk. The last pair shows that a file need not exist to have an identity.
    const Case cases[] = {
        {"a name with ./", dir / "report.pdf", dir / "." / "report.pdf"},
        {"a name through ..", dir / "report.pdf", dir / "x" / ".." / "report.pdf"},
        {"a link and its file", dir / "alias.pdf", dir / "report.pdf"},
        {"a file not made yet", dir / "new.csv", dir / "." / "new.csv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutputSet::identity(q(c.first)), OutputSet::identity(q(c.second))) << c.name;
        OutputSet set;
        ASSERT_TRUE(set.add(q(c.first), text("one")).ok) << c.name;
        // The second name is refused by add itself, before any commit, and the message must show
        // the name as it was passed in, not the one it resolves to.
        const reportdoc::WriteResult again = set.add(q(c.second), text("two"));
        EXPECT_FALSE(again.ok) << c.name;
        EXPECT_TRUE(again.message.contains(q(c.second))) << c.name;
    }
    // Guards against an identity that is the same for different files, which would pass the
    // comparisons above.
    EXPECT_NE(OutputSet::identity(q(dir / "report.pdf")), OutputSet::identity(q(dir / "report.csv")));
}

} // namespace
