/*
 * Checks how the data folder is chosen and how the files in it are listed and inspected. The
 * chosen path is shared by the whole process, so the fixture points it at a temporary folder
 * before each test and resets it afterwards. The tests create entries directly with the filesystem
 * library and query them through Storage, using PathFor to turn a bare name into a full path.
 */
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::test::ScopedEnv;

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty());
        engine::Storage::SetPersistentDataPath(root_.string());
    }
    void TearDown() override { engine::Storage::SetPersistentDataPath(""); }
    void Touch(const std::string& name) { std::ofstream(root_ / name) << "x"; }

    engine::test::TempFolder tmp_{"storage-test"};
    const fs::path root_ = tmp_.Path();
};

TEST_F(StorageTest, FolderComesFromSetterThenEnvironmentThenXdgThenHome) {
    // All the variables are set together, so each check shows which source wins and not merely
    // that it works. The trailing slashes must be gone from the results.
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data/");
    ScopedEnv dir("RESTAURANT_DATA_DIR", "/env/dir/");
    engine::Storage::SetPersistentDataPath("/set/dir/");
    EXPECT_EQ(engine::Storage::PersistentDataPath(), "/set/dir");

    engine::Storage::SetPersistentDataPath("");
    EXPECT_EQ(engine::Storage::PersistentDataPath(), "/env/dir");

    {
        ScopedEnv noDir("RESTAURANT_DATA_DIR", nullptr);
        // The XDG and HOME locations are shared between programs, so a folder of the game's own is
        // added; the setter's path and the game's own variable are used as given.
        EXPECT_EQ(engine::Storage::PersistentDataPath(), "/xdg/data/Restaurant");
        {
            // The XDG base directory rules tell programs to ignore a relative path, so the lookup
            // goes on to HOME.
            ScopedEnv relative("XDG_DATA_HOME", "relative/data");
            EXPECT_EQ(engine::Storage::PersistentDataPath(), "/home/player/.local/share/Restaurant");
        }
        ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(engine::Storage::PersistentDataPath(), "/home/player/.local/share/Restaurant");
        EXPECT_EQ(engine::Storage::PathFor("a.dat"), "/home/player/.local/share/Restaurant/a.dat");
    }
}

TEST_F(StorageTest, ListFilesTakesRegularFilesDirectlyInTheFolderSortedByName) {
    // "b" is made before "a", so creation order differs from the expected order. The next two
    // names contain ".dat" without ending in it; folder.dat ends in it but is a folder, and
    // inner.dat lies one level too deep.
    Touch("b.dat");
    Touch("a.dat");
    Touch("c.dat.bad");
    Touch("d.dat.tmp-12");
    Touch("notes.txt");
    fs::create_directory(root_ / "folder.dat");
    fs::create_directory(root_ / "sub");
    std::ofstream(root_ / "sub" / "inner.dat") << "x";

    EXPECT_EQ(engine::Storage::ListFiles(".dat"), (std::vector<std::string>{"a.dat", "b.dat"}));
}

TEST_F(StorageTest, MissingFolderListsNothingAndIsNotCreated) {
    const fs::path missing = root_ / "missing";
    engine::Storage::SetPersistentDataPath(missing.string());
    EXPECT_TRUE(engine::Storage::ListFiles(".dat").empty());
    EXPECT_FALSE(engine::Storage::FileExists(engine::Storage::PathFor("a.dat")));
    // The result tests as false when there is no time to report, so a missing file needs no
    // separate check first.
    EXPECT_FALSE(engine::Storage::LastWriteTime(engine::Storage::PathFor("a.dat")));
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(StorageTest, FileExistsOnlyForRegularFiles) {
    Touch("a.dat");
    fs::create_directory(root_ / "b.dat");
    EXPECT_TRUE(engine::Storage::FileExists(engine::Storage::PathFor("a.dat")));
    EXPECT_FALSE(engine::Storage::FileExists(engine::Storage::PathFor("b.dat")));
}

TEST_F(StorageTest, LastWriteTimeReadsTheFileTime) {
    Touch("a.dat");
    // Five hours back, so that the time Touch has just left on the file cannot pass for the one
    // set here.
    const auto when = fs::file_time_type::clock::now() - std::chrono::hours(5);
    fs::last_write_time(root_ / "a.dat", when);
    EXPECT_EQ(engine::Storage::LastWriteTime(engine::Storage::PathFor("a.dat")), when);
}

} // namespace
