#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "atomic-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(AtomicFileTest, WriteCreatesTheFolderAndReplacesTheFileLeavingNoTemporary) {
    const fs::path path = root_ / "a" / "b" / "x.dat";
    std::string error;
    ASSERT_TRUE(engine::AtomicFile::Write(path.string(), Bytes("first, longer"), &error)) << error;
    ASSERT_TRUE(engine::AtomicFile::Write(path.string(), Bytes("second"), &error)) << error;
    EXPECT_EQ(Contents(path), "second");
    EXPECT_EQ(Names(path.parent_path()), std::vector<std::string>{"x.dat"});
}

TEST_F(AtomicFileTest, FailedReplaceLeavesTargetAndRemovesTemporary) {
    const fs::path target = root_ / "x.dat";
    fs::create_directory(target);
    std::ofstream(target / "inside") << "kept";
    std::string error;
    EXPECT_FALSE(engine::AtomicFile::Write(target.string(), Bytes("new"), &error));
    EXPECT_EQ(error, "cannot replace '" + target.string() + "': Is a directory");
    EXPECT_EQ(Names(root_), std::vector<std::string>{"x.dat"});
    EXPECT_EQ(Contents(target / "inside"), "kept");
}

TEST_F(AtomicFileTest, FolderThatCannotBeCreatedIsReported) {
    std::ofstream(root_ / "file") << "x";
    std::string error;
    EXPECT_FALSE(engine::AtomicFile::Write((root_ / "file" / "sub" / "x.dat").string(), Bytes("new"), &error));
    EXPECT_EQ(error, "cannot create folder '" + (root_ / "file" / "sub").string() + "': Not a directory");
}

TEST_F(AtomicFileTest, ReadGivesTheWholeFileWithinTheBound) {
    const fs::path path = root_ / "x.dat";
    std::ofstream(path, std::ios::binary) << std::string(5000, 'q');
    std::string error;
    auto bytes = engine::AtomicFile::Read(path.string(), 5000, &error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(*bytes, std::vector<std::uint8_t>(5000, 'q'));

    EXPECT_FALSE(engine::AtomicFile::Read(path.string(), 4999, &error));
    EXPECT_EQ(error, "'" + path.string() + "' is larger than 4999 bytes");
}

TEST_F(AtomicFileTest, ReadFailuresSayWhy) {
    std::string error;
    EXPECT_FALSE(engine::AtomicFile::Read((root_ / "none").string(), 100, &error));
    EXPECT_EQ(error, "cannot open '" + (root_ / "none").string() + "': No such file or directory");
    EXPECT_FALSE(engine::AtomicFile::Read(root_.string(), 100, &error));
    EXPECT_EQ(error, "cannot read '" + root_.string() + "': Is a directory");
}

} // namespace
