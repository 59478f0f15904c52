/*
 * Checks that a set of output files reaches the disk as a whole or not at all. Each test starts
 * from a fresh temporary folder with two earlier files, adds writers to an OutputSet, then commits
 * it, makes it fail or drops it. The result is judged by comparing a map of the folder before and
 * after, so a leftover temporary file shows as well as a changed one. Outputs and folders are
 * first added to the set and become visible only with commit().
 */
#include "app/cli/outputset.h"

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;

using app::cli::OutputSet;

// A file that cannot be opened reads as an empty string, the same as an empty file, so a check for
// absence needs listing() or fs::exists.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file and folder under dir, with the contents of the files.
std::map<std::string, std::string> listing(const fs::path& dir) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
        entries[fs::relative(e.path(), dir).string()] = e.is_directory() ? "<folder>" : contents(e.path());
    return entries;
}

QString q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// The lambda keeps its own copy of the bytes, so the writer stays valid after the caller's
// temporary string is gone. A short write counts as a failure, not just an error return.
OutputSet::Writer text(const std::string& bytes) {
    return [bytes](QIODevice& out) {
        return out.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size())
                   ? reportdoc::WriteResult{}
                   : reportdoc::WriteResult::failure(out.errorString());
    };
}

// A writer that gives up after writing part of its file, as an export whose device fails does.
reportdoc::WriteResult failsPartWay(QIODevice& out) {
    // 13 is the full length of the literal, so the device holds real bytes when the failure is
    // reported.
    out.write("%PDF-1.4 half", 13);
    return reportdoc::WriteResult::failure(QStringLiteral("the device failed"));
}

class OutputSetTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / "izvestai-outputset-test";
        // The folder's name is fixed, so what a run that stopped before TearDown left behind must
        // go first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "report.pdf") << "earlier pdf";
        std::ofstream(dir / "report.csv") << "earlier csv";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(OutputSetTest, AFailureAnywhereLeavesEveryFileAsItWasAndCreatesNothing) {
    struct Case {
        const char* name;
        // Adds the outputs and commits; false when a step failed as it should.
        std::function<bool(OutputSet&, const fs::path&)> run;
    };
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
             // Made here and not in SetUp, so the loop below adds it to the expected state and
             // removes it afterwards.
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
             // Creating a file named "new" works only because createFolder() has not yet made the
             // folder on disk; commit() then finds a file in its way.
             std::ofstream(d / "new") << "a file where the folder should go";
             return added && !set.commit().ok;
         }},
        {"the set is dropped without a commit",
         [](OutputSet& set, const fs::path& d) { return set.add(q(d / "report.pdf"), text("new pdf")).ok; }},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> before = listing(dir);
        {
            // The inner scope ends the set's life before the folder is listed again, so what its
            // destructor cleans up or puts back is part of the check.
            OutputSet set;
            EXPECT_TRUE(c.run(set, dir)) << c.name;
            // What the case itself put there is part of the expected state.
            for (const char* own : {"taken.csv", "new"}) {
                if (fs::exists(dir / own))
                    before[own] = fs::is_directory(dir / own) ? "<folder>" : contents(dir / own);
            }
        }
        EXPECT_EQ(listing(dir), before) << c.name;
        // The next case must start from the two earlier files alone.
        fs::remove_all(dir / "taken.csv");
        fs::remove_all(dir / "new");
    }
}

TEST_F(OutputSetTest, ACommitPutsEveryFileInPlaceAndKeepsTheReplacedFilesPermissions) {
    // Mode 0640: under the usual umask a new file would get other rights, so a match shows they
    // were taken from the replaced file.
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(q(dir / "report.pdf"), permissions));
    OutputSet set;
    set.createFolder(q(dir / "all" / "2024"));
    ASSERT_TRUE(set.add(q(dir / "report.pdf"), text("new pdf")).ok);
    ASSERT_TRUE(set.add(q(dir / "all" / "2024" / "x.csv"), text("x")).ok);
    // Nothing is visible before the commit.
    EXPECT_EQ(contents(dir / "report.pdf"), "earlier pdf");
    EXPECT_FALSE(fs::exists(dir / "all"));
    ASSERT_TRUE(set.commit().ok);

    const std::map<std::string, std::string> expected = {
        {"all", "<folder>"},           {"all/2024", "<folder>"},  {"all/2024/x.csv", "x"},
        {"report.csv", "earlier csv"}, {"report.pdf", "new pdf"},
    };
    // The whole map is compared, so a stray temporary or backup file would fail the test too.
    EXPECT_EQ(listing(dir), expected);
    // Qt also reports the current user's rights in separate bits, which were not part of what was
    // set; the mask drops them.
    const auto modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(q(dir / "report.pdf")) & modeBits, permissions);
}

} // namespace
