/*
 * Runs the integer preferences against a real preferences.json in a temporary folder and checks
 * values, disk contents and log lines together. The preferences and the data path are shared by
 * the whole process, so the fixture sets the path and reloads before each test and does both again
 * afterwards. The tests tell two kinds of bad file apart: one that can be read but makes no sense
 * is moved aside and saving goes on, while one that cannot be read stays in place and saving stops
 * for the run.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/support/FolderContents.h"
#include "tests/support/NoFreeFileDescriptors.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using engine::test::FolderContents;
// A using-declaration at namespace scope cannot name a static member function of a class, so a
// reference supplies the short name.
const auto& Contents = FolderContents::Text;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp before the data path is changed and skips the test
        // body. With an empty root, dir_ would be the relative path "data" in the working
        // directory.
        ASSERT_FALSE(root_.empty());
        engine::Storage::SetPersistentDataPath(dir_.string());
        engine::Preferences::Reload();
    }
    void TearDown() override {
        engine::Storage::SetPersistentDataPath("");
        engine::Preferences::Reload();
    }
    fs::path File() const { return dir_ / "preferences.json"; }
    void WriteFile(const std::string& text) {
        // An ofstream does not create missing folders; without this line the write would fail
        // without a sound.
        fs::create_directories(dir_);
        // The unnamed stream is closed at the end of the statement, so the text is in the file
        // before the caller goes on.
        std::ofstream(File()) << text;
    }

    // The order of these three members matters: each path is built from the member declared before
    // it.
    engine::test::TempFolder tmp_{"preferences-test"};
    const fs::path root_ = tmp_.Path();
    // A subfolder that SetUp does not create, so a test can see whether the code under test made
    // it.
    const fs::path dir_ = root_ / "data";
};

TEST_F(PreferencesTest, AbsentKeyGivesTheDefaultAndCreatesNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::Preferences::HasKey("Music"));
    EXPECT_EQ(engine::Preferences::GetInt("Music", 7), 7);
    EXPECT_EQ(engine::Preferences::GetInt("Music"), 0);
    // No file yet is a normal state and not worth a log line.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(dir_));
}

TEST_F(PreferencesTest, SetIsWrittenThroughAndReadBackAfterReload) {
    engine::Preferences::SetInt("Music", 0);
    engine::Preferences::SetInt("Sound", -3);
    ASSERT_TRUE(fs::exists(File()));
    std::ifstream in(File());
    // Compares parsed JSON, so the layout of the file and the order of its keys do not matter.
    EXPECT_EQ(nlohmann::json::parse(in), (nlohmann::json{{"Music", 0}, {"Sound", -3}}));

    engine::Preferences::Reload();
    EXPECT_TRUE(engine::Preferences::HasKey("Music"));
    // The default 1 differs from the stored 0, which shows that a stored zero is not taken for an
    // absent key.
    EXPECT_EQ(engine::Preferences::GetInt("Music", 1), 0);
    EXPECT_EQ(engine::Preferences::GetInt("Sound", 1), -3);
    EXPECT_TRUE(engine::Storage::ListFiles(".dat").empty());
}

TEST_F(PreferencesTest, FollowsTheDataFolder) {
    engine::Preferences::SetInt("Music", 1);
    // There is no Reload here: changing the path alone must make the next lookup use the new
    // folder, and changing it back must find the old value.
    engine::Storage::SetPersistentDataPath((root_ / "other").string());
    EXPECT_FALSE(engine::Preferences::HasKey("Music"));
    engine::Storage::SetPersistentDataPath(dir_.string());
    EXPECT_EQ(engine::Preferences::GetInt("Music", 0), 1);
}

TEST_F(PreferencesTest, DamagedFileWarnsOnceAndReadsAsEmpty) {
    // Besides broken JSON, the list has valid JSON of the wrong shape: an array at the top, a text
    // value, a fraction, and integers just outside 32 bits. 4294967296 is 2^32, which a plain cast
    // to 32 bits would turn into 0.
    const char* cases[] = {
        "", "{\"Music\": 1", "[1, 2]", "{\"Music\": \"on\"}", "{\"Music\": 1.5}", "{\"Music\": 4294967296}",
        "{\"Music\": -2147483649}", "\x01\x02\x03",
    };
    int kept = 0;
    for (const char* text : cases) {
        WriteFile(text);
        engine::Preferences::Reload();
        // The capture begins after Reload and still gets the warning, because the file is loaded
        // by the first lookup and not by Reload itself.
        engine::LogCapture log;
        EXPECT_FALSE(engine::Preferences::HasKey("Music")) << text;
        EXPECT_EQ(engine::Preferences::GetInt("Music", 5), 5) << text;
        // Every damaged file is kept, each under the next free name.
        ++kept;
        // The first file becomes ".bad", the second ".bad.2", the third ".bad.3", so no earlier
        // copy is replaced.
        const fs::path aside = File().string() + ".bad" + (kept == 1 ? "" : "." + std::to_string(kept));
        EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Preferences file '" + File().string() +
                                                           "' is damaged; kept it as '" + aside.string() +
                                                           "' and using defaults"})
            << text;
        // Two lookups were made but one line was logged: the result of the failed load is
        // remembered.
        EXPECT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(Contents(aside), text);
        EXPECT_FALSE(fs::exists(File())) << text;
    }

    // With the damaged file moved away its name is free, so saving works again.
    engine::Preferences::SetInt("Sound", 1);
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("Sound", 0), 1);
}

TEST_F(PreferencesTest, IntegerLimitsSurvive) {
    // No Reload is needed after writing: SetUp has reloaded and nothing has been looked up since,
    // so the first GetInt loads this file.
    WriteFile("{\"Low\": -2147483648, \"High\": 2147483647}");
    EXPECT_EQ(engine::Preferences::GetInt("Low"), INT32_MIN);
    EXPECT_EQ(engine::Preferences::GetInt("High"), INT32_MAX);
}

TEST_F(PreferencesTest, FailedWriteIsAnErrorAndKeepsTheValueForThisRun) {
    fs::create_directories(root_);
    std::ofstream(root_ / "file") << "x";
    // The data folder is now a regular file, so no folder can be made there and the save has to
    // fail.
    engine::Storage::SetPersistentDataPath((root_ / "file").string());
    engine::LogCapture log;
    engine::Preferences::SetInt("Music", 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Could not save preferences: cannot create folder '" +
                                                     (root_ / "file").string() + "': Not a directory"});
    EXPECT_EQ(engine::Preferences::GetInt("Music", 0), 1);
}

// A file the game cannot read may hold the player's settings: it is read as empty and never
// written over in this run, whatever later reads find.
TEST_F(PreferencesTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    const std::string tail = "; using defaults, and changes are not saved in this run";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string warning; // after the file's path
    };
    // '*' stands for the full path, which is known only inside the loop. Opening a pipe for
    // reading would block until a writer came, so this case also shows that the lookup returns.
    // The link's target is its own name, which the system gives up on after too many steps.
    const Case cases[] = {
        {"pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); },
         "cannot be read (cannot read '*': not a regular file)"},
        {"link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
         "cannot be inspected (Too many levels of symbolic links)"},
        {"folder", [](const fs::path& file) { fs::create_directories(file / "inside"); },
         "cannot be read (cannot read '*': Is a directory)"},
    };
    for (const Case& c : cases) {
        const fs::path file = root_ / c.name / "preferences.json";
        fs::create_directories(file.parent_path());
        c.make(file);
        // symlink_status looks at the link itself; status would follow it and fail on the link to
        // itself.
        const auto type = fs::symlink_status(file).type();
        std::string warning = c.warning;
        if (auto star = warning.find('*'); star != std::string::npos) warning.replace(star, 1, file.string());
        engine::Storage::SetPersistentDataPath(file.parent_path().string());
        engine::LogCapture log;
        EXPECT_EQ(engine::Preferences::GetInt("Music", 5), 5) << c.name;
        engine::Preferences::SetInt("Music", 0);
        EXPECT_EQ(engine::Preferences::GetInt("Music", 5), 0) << c.name << ": kept for this run";
        EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Preferences file '" + file.string() + "' " + warning + tail})
            << c.name;
        EXPECT_EQ(log.Lines().size(), 1u) << c.name;
        // Had SetInt saved, a regular file would now stand here in place of the pipe, link or
        // folder.
        EXPECT_EQ(fs::symlink_status(file).type(), type) << c.name;
        EXPECT_FALSE(fs::exists(file.string() + ".bad")) << c.name;
    }
}

TEST_F(PreferencesTest, AGoodFileThatCouldNotBeOpenedStaysAsItWasForTheRun) {
    WriteFile("{\"Music\": 0}");
    engine::LogCapture log;
    int music = 0;
    {
        // Just the lookup runs without free descriptors. The value is carried out of the block and
        // checked once files can be opened again, which Contents needs too.
        engine::test::NoFreeFileDescriptors none;
        ASSERT_TRUE(none.Active());
        music = engine::Preferences::GetInt("Music", 5);
    }
    EXPECT_EQ(music, 5);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Preferences file '" + File().string() + "' cannot be read (" +
                                                       "cannot open '" + File().string() +
                                                       "': Too many open files); using defaults, and changes are "
                                                       "not saved in this run"});

    // Saving now would write a file holding Sound alone and lose the stored Music value, which was
    // not loaded.
    engine::Preferences::SetInt("Sound", 1);
    EXPECT_EQ(Contents(File()), "{\"Music\": 0}");
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("Music", 5), 0) << "readable again";
    // Reload brings the file's values back but does not lift the ban on saving.
    engine::Preferences::SetInt("Music", 1);
    EXPECT_EQ(Contents(File()), "{\"Music\": 0}") << "but still not written over in this run";
    EXPECT_EQ(log.Lines().size(), 1u);
}

} // namespace
