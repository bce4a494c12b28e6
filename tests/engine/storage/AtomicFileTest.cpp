/*
 * Exercises AtomicFile on real files in a temporary folder: replacing a file whole, reading within
 * a size bound, moving a damaged file aside, and syncing folders. Results come back as a return
 * value plus an error string, which is compared word for word with the system's reason in it.
 * Several tests also list the folder, so that a temporary file left behind makes them fail.
 * FailNextFolderSync arms a single failure that the next folder sync uses up, so it is called
 * directly before the operation under test.
 */
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/FolderContents.h"
#include "tests/support/NoFreeFileDescriptors.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

using engine::test::FolderContents;
const auto& Contents = FolderContents::Text;
const auto& Names = FolderContents::Names;

class AtomicFileTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running. With an empty root the paths
    // below would become relative and land in the working directory.
    void SetUp() override { ASSERT_FALSE(root_.empty()); }

    // Must stay declared ahead of root_, which is initialised from it; members are built in order
    // of declaration.
    engine::test::TempFolder tmp_{"atomic-test"};
    const fs::path root_ = tmp_.Path();
};

TEST_F(AtomicFileTest, WriteCreatesTheFolderAndReplacesTheFileLeavingNoTemporary) {
    const fs::path path = root_ / "a" / "b" / "x.dat";
    std::string error;
    ASSERT_TRUE(engine::AtomicFile::Write(path.string(), Bytes("first, longer"), &error)) << error;
    // The second text is shorter than the first, so a file overwritten in place without truncation
    // would show a leftover tail.
    ASSERT_TRUE(engine::AtomicFile::Write(path.string(), Bytes("second"), &error)) << error;
    EXPECT_EQ(Contents(path), "second");
    EXPECT_EQ(Names(path.parent_path()), std::vector<std::string>{"x.dat"});
}

TEST_F(AtomicFileTest, FailedReplaceLeavesTargetAndRemovesTemporary) {
    const fs::path target = root_ / "x.dat";
    // A folder in the target's place makes the final replace fail, at a point where the temporary
    // file already exists and has to be cleaned up.
    fs::create_directory(target);
    std::ofstream(target / "inside") << "kept";
    std::string error;
    EXPECT_FALSE(engine::AtomicFile::Write(target.string(), Bytes("new"), &error));
    EXPECT_EQ(error, "cannot replace '" + target.string() + "': Is a directory");
    EXPECT_EQ(Names(root_), std::vector<std::string>{"x.dat"});
    EXPECT_EQ(Contents(target / "inside"), "kept");
}

TEST_F(AtomicFileTest, FolderThatCannotBeCreatedIsReported) {
    // A plain file stands where a folder is needed, so making "sub" beneath it fails with "Not a
    // directory".
    std::ofstream(root_ / "file") << "x";
    std::string error;
    EXPECT_FALSE(engine::AtomicFile::Write((root_ / "file" / "sub" / "x.dat").string(), Bytes("new"), &error));
    EXPECT_EQ(error, "cannot create folder '" + (root_ / "file" / "sub").string() + "': Not a directory");
}

TEST_F(AtomicFileTest, ReadGivesTheWholeFileWithinTheBound) {
    const fs::path path = root_ / "x.dat";
    std::ofstream(path, std::ios::binary) << std::string(5000, 'q');
    std::string error;
    // The bound is inclusive: 5000 bytes pass with a limit of 5000 and fail with 4999.
    auto bytes = engine::AtomicFile::Read(path.string(), 5000, &error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(*bytes, std::vector<std::uint8_t>(5000, 'q'));

    // This flag tells an oversized file apart from a failed read, which the empty result alone
    // can't do.
    bool tooLarge = false;
    EXPECT_FALSE(engine::AtomicFile::Read(path.string(), 4999, &error, &tooLarge));
    EXPECT_EQ(error, "'" + path.string() + "' is larger than 4999 bytes");
    EXPECT_TRUE(tooLarge) << "the reading went well: the content is what is wrong";
}

TEST_F(AtomicFileTest, ReadFailuresSayWhy) {
    std::string error;
    EXPECT_FALSE(engine::AtomicFile::Read((root_ / "none").string(), 100, &error));
    EXPECT_EQ(error, "cannot open '" + (root_ / "none").string() + "': No such file or directory");
    // A folder can be opened for reading, and it is the read that fails, so the message says
    // "cannot read" where the missing file above says "cannot open".
    EXPECT_FALSE(engine::AtomicFile::Read(root_.string(), 100, &error));
    EXPECT_EQ(error, "cannot read '" + root_.string() + "': Is a directory");
}

TEST_F(AtomicFileTest, ReadingFailsAtOnceForWhatIsNoFileAndForTooManyOpenFiles) {
    const fs::path pipe = root_ / "pipe";
    // A plain open of a pipe for reading blocks until a writer appears, so a Read that waited
    // would hang this test instead of failing it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    std::string error;
    // Starts as true to show that Read resets it when the failure has nothing to do with size.
    bool tooLarge = true;
    EXPECT_FALSE(engine::AtomicFile::Read(pipe.string(), 100, &error, &tooLarge)) << "and does not wait for a writer";
    EXPECT_EQ(error, "cannot read '" + pipe.string() + "': not a regular file");
    EXPECT_FALSE(tooLarge);

    // No descriptor left: the process's limit holds for root too.
    const fs::path file = root_ / "x.dat";
    // Created before the descriptors run out, since making the file needs one too.
    std::ofstream(file) << "x";
    bool read = true;
    {
        engine::test::NoFreeFileDescriptors none;
        ASSERT_TRUE(none.Active());
        // Only the call itself runs without descriptors; its result is kept and checked after the
        // block, when they are available again.
        read = engine::AtomicFile::Read(file.string(), 100, &error, &tooLarge).has_value();
    }
    EXPECT_FALSE(read);
    EXPECT_EQ(error, "cannot open '" + file.string() + "': Too many open files");
    EXPECT_FALSE(tooLarge);
}

TEST_F(AtomicFileTest, KeepAsideTakesTheFirstFreeNameAndReplacesNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> taken; // a trailing '/' makes a folder
        std::string expected;
    };
    // The first kept copy ends in .bad and later ones in .bad.2, .bad.3 and so on. The lowest free
    // name wins: with .bad and .bad.3 taken, the result is .bad.2. A folder occupies a name just
    // as a file does.
    const Case cases[] = {
        {"nothing kept yet", {}, "x.dat.bad"},
        {"one kept", {"x.dat.bad"}, "x.dat.bad.2"},
        {"two kept", {"x.dat.bad", "x.dat.bad.2"}, "x.dat.bad.3"},
        {"a gap", {"x.dat.bad", "x.dat.bad.3"}, "x.dat.bad.2"},
        {"a folder in the way", {"x.dat.bad/", "x.dat.bad.2"}, "x.dat.bad.3"},
    };
    for (const Case& c : cases) {
        const fs::path dir = root_ / c.name;
        fs::create_directories(dir);
        for (const std::string& name : c.taken) {
            // Files hold their own name as content and folders hold an inner folder, so the loop
            // at the end can tell if one was replaced.
            if (name.ends_with('/'))
                fs::create_directories(dir / name / "inside");
            else
                std::ofstream(dir / name) << name;
        }
        std::ofstream(dir / "x.dat") << "damaged";
        // The old text must be gone after a success, because a non-empty error next to a result
        // has a meaning of its own: moved, but not synced.
        std::string error = "stale";
        const auto aside = engine::AtomicFile::KeepAside((dir / "x.dat").string(), &error);
        ASSERT_TRUE(aside) << c.name << ": " << error;
        EXPECT_EQ(*aside, (dir / c.expected).string()) << c.name;
        EXPECT_EQ(error, "") << c.name;
        EXPECT_EQ(Contents(dir / c.expected), "damaged") << c.name;
        EXPECT_FALSE(fs::exists(dir / "x.dat")) << c.name;
        for (const std::string& name : c.taken) {
            if (name.ends_with('/'))
                EXPECT_TRUE(fs::exists(dir / name / "inside")) << c.name;
            else
                EXPECT_EQ(Contents(dir / name), name) << c.name;
        }
    }

    std::string error;
    // With no source file the move to the first candidate fails, so the message names ".bad".
    EXPECT_FALSE(engine::AtomicFile::KeepAside((root_ / "none").string(), &error));
    EXPECT_EQ(error, "cannot move it to '" + (root_ / "none").string() + ".bad': No such file or directory");
}

TEST_F(AtomicFileTest, AFolderThatWillNotSyncFailsTheWriteUnlessItCannotSyncAtAll) {
    struct Case {
        int err;
        bool saved;
    };
    // The first three errors mean that the folder's data may not have reached the disk, so the
    // write is reported as failed. The last three mean that the folder doesn't support syncing at
    // all, which is accepted as saved.
    const Case cases[] = {
        {EIO, false}, {ENOSPC, false}, {EDQUOT, false}, {EINVAL, true}, {ENOTSUP, true}, {EROFS, true},
    };
    const fs::path path = root_ / "x.dat";
    for (const Case& c : cases) {
        std::string error;
        // Resets the content so that "new" below can only come from this round. It runs before the
        // failure is armed, because this write syncs the folder too and would use it up.
        ASSERT_TRUE(engine::AtomicFile::Write(path.string(), Bytes("old"), &error)) << error;
        engine::AtomicFile::FailNextFolderSync(c.err);
        EXPECT_EQ(engine::AtomicFile::Write(path.string(), Bytes("new"), &error), c.saved) << std::strerror(c.err);
        if (!c.saved) {
            EXPECT_EQ(error, "cannot sync folder '" + root_.string() + "': " + std::strerror(c.err));
        }
        // Either way the rename happened; only its surviving a crash is in doubt.
        EXPECT_EQ(Contents(path), "new");
        EXPECT_EQ(Names(root_), std::vector<std::string>{"x.dat"});
    }
}

TEST_F(AtomicFileTest, NewFoldersAndKeptFilesAreSyncedIntoTheirFolder) {
    // The first sync after making "a" is that of its parent, which holds the new name.
    std::string error;
    engine::AtomicFile::FailNextFolderSync(EIO);
    EXPECT_FALSE(engine::AtomicFile::Write((root_ / "a" / "x.dat").string(), Bytes("new"), &error));
    EXPECT_EQ(error, "cannot sync folder '" + root_.string() + "': Input/output error");
    // The failed sync of the parent ends the write before the file is put in place.
    EXPECT_FALSE(fs::exists(root_ / "a" / "x.dat"));

    engine::AtomicFile::FailNextFolderSync(EIO);
    EXPECT_FALSE(engine::AtomicFile::CreateFolder((root_ / "b" / "c").string(), &error));
    EXPECT_EQ(error, "cannot sync folder '" + root_.string() + "': Input/output error");
    // The armed failure is spent, so the same call now succeeds, although the attempt before it
    // may have left "b" behind.
    EXPECT_TRUE(engine::AtomicFile::CreateFolder((root_ / "b" / "c").string(), &error)) << error;
    EXPECT_TRUE(fs::is_directory(root_ / "b" / "c"));

    std::ofstream(root_ / "y.dat") << "damaged";
    engine::AtomicFile::FailNextFolderSync(EIO);
    // Here a result and an error come back together: the returned name is valid, and the error is
    // only a warning about the sync.
    const auto aside = engine::AtomicFile::KeepAside((root_ / "y.dat").string(), &error);
    ASSERT_TRUE(aside) << "moved, though its move may not survive a crash";
    EXPECT_EQ(*aside, (root_ / "y.dat.bad").string());
    EXPECT_EQ(error, "cannot sync folder '" + root_.string() + "': Input/output error");
}

} // namespace
