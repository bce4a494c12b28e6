/*
 * Tests the lock on the data folder: who gets it, what a refused copy is told, which leftovers are
 * removed on taking it, and how an unwritable folder is reported. A test points Storage at a
 * folder, calls Acquire and checks the Outcome together with the log. The competing copy lives in
 * this same process, which works because flock ties a lock to the open file and not to the
 * process. The path and the held lock are process-wide, so TearDown resets both.
 */
#include "engine/storage/DataFolderLock.h"

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/FolderContents.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;
using Outcome = DataFolderLock::Outcome;

using engine::test::FolderContents;
const auto& Contents = FolderContents::Text;
const auto& Names = FolderContents::Names;

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty());
        // Only the path is set; the folder doesn't exist yet, and making it is left to Acquire or
        // to the test.
        engine::Storage::SetPersistentDataPath(dir_.string());
    }
    void TearDown() override {
        DataFolderLock::Release();
        // Closing the only descriptor of that open file also drops its flock.
        if (other_ >= 0) close(other_);
        engine::Storage::SetPersistentDataPath("");
    }
    // Locks the folder as another copy of the game would (its own open file), with `id` in the file.
    void HoldAsAnotherCopy(const std::string& id) {
        fs::create_directories(dir_);
        // Opened without O_TRUNC, so content changes only after the lock is held. A separate open
        // counts as a separate holder, even within one process.
        other_ = open((dir_ / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(other_, 0);
        ASSERT_EQ(flock(other_, LOCK_EX | LOCK_NB), 0);
        // Without this, text of an earlier round would remain: "junk" written over "4321\n" would
        // leave "junk\n", and an empty id would leave all of 4321.
        ASSERT_EQ(ftruncate(other_, 0), 0);
        ASSERT_EQ(pwrite(other_, id.data(), id.size(), 0), static_cast<ssize_t>(id.size()));
    }

    engine::test::TempFolder tmp_{"lock-test"};
    const fs::path root_ = tmp_.Path();
    const fs::path dir_ = root_ / "data";
    // -1 means that no other copy is being simulated, and TearDown then closes nothing.
    int other_ = -1;
};

TEST_F(DataFolderLockTest, TheFirstCopyMakesTheFolderAndLeavesItsIdInTheLock) {
    engine::LogCapture log;
    EXPECT_EQ(DataFolderLock::Acquire(), Outcome::Held);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Names(dir_), std::vector<std::string>{".lock"});
    EXPECT_EQ(Contents(dir_ / ".lock"), std::to_string(getpid()) + "\n");

    // Another open of the file is another copy: it cannot have the lock while this one holds it.
    const int probe = open((dir_ / ".lock").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    // LOCK_NB makes the attempt fail at once instead of waiting for the holder, which is this very
    // thread.
    EXPECT_NE(flock(probe, LOCK_EX | LOCK_NB), 0);
    DataFolderLock::Release();
    EXPECT_EQ(flock(probe, LOCK_EX | LOCK_NB), 0) << "released";
    close(probe);
}

TEST_F(DataFolderLockTest, ASecondCopyIsToldWhoHasTheFolder) {
    struct Case {
        std::string written;
        std::string said;
    };
    // The process id is mentioned only when the file holds a number. Otherwise the message leaves
    // it out but still says that the folder is in use.
    const Case cases[] = {
        {"4321\n", " (process 4321)"},
        {"", ""}, // locked, but its id not written yet
        {"junk", ""},
    };
    for (const Case& c : cases) {
        HoldAsAnotherCopy(c.written);
        engine::LogCapture log;
        EXPECT_EQ(DataFolderLock::Acquire(), Outcome::InUse) << c.written;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Another copy of the game is using the data folder '" +
                                                         dir_.string() + "'" + c.said +
                                                         "; close it first, or give this one another --data-dir"});
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(Contents(dir_ / ".lock"), c.written) << "the holder's file is left as it is";
        close(other_);
        // Keeps TearDown from closing the same number again, which by then could belong to another
        // file.
        other_ = -1;
    }
    // The holder gone (as when it crashes), the folder is free again.
    engine::LogCapture log;
    EXPECT_EQ(DataFolderLock::Acquire(), Outcome::Held);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataFolderLockTest, UnfinishedSavesOfEarlierRunsAreRemovedAndNothingElse) {
    // A folder whose name fits the pattern of a leftover, to show that only files are removed.
    fs::create_directories(dir_ / "old.dat.tmp-7");
    // The second name carries the id of this very process: ids get reused, so a file from an
    // earlier run can bear it, and it must go as well.
    const std::vector<std::string> leftovers = {"Restaurant01.dat.tmp-4242", "Restaurant02.dat.tmp-" +
                                                                                 std::to_string(getpid()),
                                                "preferences.json.tmp-1"};
    // Near misses of the pattern: no digits after "tmp-", a letter after the digits, nothing ahead
    // of ".tmp-", and more text after the number.
    const std::vector<std::string> others = {"Restaurant01.dat", "Restaurant01.dat.bad", "Restaurant01.dat.tmp-",
                                             "Restaurant01.dat.tmp-12x", ".tmp-12", "notes.tmp-3.txt"};
    for (const auto& name : leftovers) std::ofstream(dir_ / name) << "half";
    for (const auto& name : others) std::ofstream(dir_ / name) << "keep";
    // The link's target doesn't exist; the link itself has to stay although its name fits.
    fs::create_symlink(root_ / "elsewhere", dir_ / "link.dat.tmp-9");

    engine::LogCapture log;
    EXPECT_EQ(DataFolderLock::Acquire(), Outcome::Held);
    std::vector<std::string> expected;
    for (const auto& name : leftovers)
        expected.push_back("Removed '" + (dir_ / name).string() + "', a save that an earlier run left unfinished");
    std::vector<std::string> infos = log.Infos();
    // Folder listings come in no fixed order, so both sides are sorted before they are compared.
    std::sort(infos.begin(), infos.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(infos, expected);
    EXPECT_EQ(log.Lines().size(), leftovers.size());

    std::vector<std::string> kept = others;
    kept.insert(kept.end(), {".lock", "link.dat.tmp-9", "old.dat.tmp-7"});
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(dir_), kept);
}

TEST_F(DataFolderLockTest, AFolderThatCannotBeWrittenIsSaidAtOnce) {
    std::ofstream(root_ / "file") << "x";
    struct Case {
        fs::path folder;
        std::string reason;
    };
    // The rows fail at different steps: the folder path is a file, a parent of it is a file,
    // ".lock" is itself a folder, and the folder exists but takes no new files.
    const Case cases[] = {
        {root_ / "file", "cannot create folder '" + (root_ / "file").string() + "': Not a directory"},
        {root_ / "file" / "sub", "cannot create folder '" + (root_ / "file" / "sub").string() + "': Not a directory"},
        {root_ / "taken", "cannot create '" + (root_ / "taken" / ".lock").string() + "': Is a directory"},
        // Pseudo file systems refuse new files even to root.
        {"/proc", "cannot create '/proc/.lock': No such file or directory"},
    };
    // Made after the table but before the loop, since the third row needs it on disk when Acquire
    // runs.
    fs::create_directories(root_ / "taken" / ".lock");
    for (const Case& c : cases) {
        engine::Storage::SetPersistentDataPath(c.folder.string());
        engine::LogCapture log;
        EXPECT_EQ(DataFolderLock::Acquire(), Outcome::Unwritable) << c.folder;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Progress cannot be saved: the data folder '" +
                                                         c.folder.string() + "' cannot be written (" + c.reason + ")"});
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // The file that stood in the way must come through the failed attempts unchanged.
    EXPECT_EQ(Contents(root_ / "file"), "x");
}

} // namespace
