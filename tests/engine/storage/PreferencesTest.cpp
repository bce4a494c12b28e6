#include "engine/storage/Preferences.h"

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "preferences-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        dir_ = root_ / "data";
        engine::Storage::SetPersistentDataPath(dir_.string());
        engine::Preferences::Reload();
    }
    void TearDown() override {
        engine::Storage::SetPersistentDataPath("");
        engine::Preferences::Reload();
        fs::remove_all(root_);
    }
    fs::path File() const { return dir_ / "preferences.json"; }
    void WriteFile(const std::string& text) {
        fs::create_directories(dir_);
        std::ofstream(File()) << text;
    }

    fs::path root_;
    fs::path dir_;
};

TEST_F(PreferencesTest, AbsentKeyGivesTheDefaultAndCreatesNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::Preferences::HasKey("Music"));
    EXPECT_EQ(engine::Preferences::GetInt("Music", 7), 7);
    EXPECT_EQ(engine::Preferences::GetInt("Music"), 0);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(dir_));
}

TEST_F(PreferencesTest, SetIsWrittenThroughAndReadBackAfterReload) {
    engine::Preferences::SetInt("Music", 0);
    engine::Preferences::SetInt("Sound", -3);
    ASSERT_TRUE(fs::exists(File()));
    std::ifstream in(File());
    EXPECT_EQ(nlohmann::json::parse(in), (nlohmann::json{{"Music", 0}, {"Sound", -3}}));

    engine::Preferences::Reload();
    EXPECT_TRUE(engine::Preferences::HasKey("Music"));
    EXPECT_EQ(engine::Preferences::GetInt("Music", 1), 0);
    EXPECT_EQ(engine::Preferences::GetInt("Sound", 1), -3);
    EXPECT_TRUE(engine::Storage::ListFiles(".dat").empty());
}

TEST_F(PreferencesTest, FollowsTheDataFolder) {
    engine::Preferences::SetInt("Music", 1);
    engine::Storage::SetPersistentDataPath((root_ / "other").string());
    EXPECT_FALSE(engine::Preferences::HasKey("Music"));
    engine::Storage::SetPersistentDataPath(dir_.string());
    EXPECT_EQ(engine::Preferences::GetInt("Music", 0), 1);
}

TEST_F(PreferencesTest, DamagedFileWarnsOnceAndReadsAsEmpty) {
    const char* cases[] = {
        "", "{\"Music\": 1", "[1, 2]", "{\"Music\": \"on\"}", "{\"Music\": 1.5}", "{\"Music\": 4294967296}",
        "{\"Music\": -2147483649}", "\x01\x02\x03",
    };
    for (const char* text : cases) {
        WriteFile(text);
        engine::Preferences::Reload();
        engine::LogCapture log;
        EXPECT_FALSE(engine::Preferences::HasKey("Music")) << text;
        EXPECT_EQ(engine::Preferences::GetInt("Music", 5), 5) << text;
        EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Preferences file '" + File().string() +
                                                           "' is damaged; using defaults"})
            << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
    }

    engine::Preferences::SetInt("Sound", 1);
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("Sound", 0), 1);
}

TEST_F(PreferencesTest, IntegerLimitsSurvive) {
    WriteFile("{\"Low\": -2147483648, \"High\": 2147483647}");
    EXPECT_EQ(engine::Preferences::GetInt("Low"), INT32_MIN);
    EXPECT_EQ(engine::Preferences::GetInt("High"), INT32_MAX);
}

TEST_F(PreferencesTest, FailedWriteIsAnErrorAndKeepsTheValueForThisRun) {
    fs::create_directories(root_);
    std::ofstream(root_ / "file") << "x";
    engine::Storage::SetPersistentDataPath((root_ / "file").string());
    engine::LogCapture log;
    engine::Preferences::SetInt("Music", 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Could not save preferences: cannot create folder '" +
                                                     (root_ / "file").string() + "': Not a directory"});
    EXPECT_EQ(engine::Preferences::GetInt("Music", 0), 1);
}

} // namespace
