// Our save files against the .NET binary formatter itself (mono), both ways.
#include "game/Scripts/Core/SaveSystem.h"

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Marblequay::Velvetorchid::RestaurantData;
using Marblequay::Velvetorchid::SaveSystem;

// Makes the text a single shell word. The text itself must hold no single quote, since that would
// end the word early.
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Runs a shell command; gives its exit status and what it printed (both streams).
int Shell(const std::string& command, std::string* output) {
    // Callers use one string for several commands, so earlier output is dropped first.
    output->clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output->append(buffer, n);
    // pclose waits for the command and gives a packed status that has to be decoded. A command
    // ended by a signal gives -1, like one that could not be started; a normal exit status is
    // never negative.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Must match the peer's read output exactly, with the same names, order and final newline, because
// the two texts are compared whole.
std::string Members(const RestaurantData& d, const std::string& id) {
    return "RestaurantID=" + id + "\nMoney=" + std::to_string(d.Money) +
           "\nEmployeeSpeed=" + std::to_string(d.EmployeeSpeed) +
           "\nEmployeeCapacity=" + std::to_string(d.EmployeeCapacity) +
           "\nEmployeeAmount=" + std::to_string(d.EmployeeAmount) + "\nPlayerSpeed=" + std::to_string(d.PlayerSpeed) +
           "\nPlayerCapacity=" + std::to_string(d.PlayerCapacity) + "\nProfit=" + std::to_string(d.Profit) +
           "\nUnlockCount=" + std::to_string(d.UnlockCount) + "\nPaidAmount=" + std::to_string(d.PaidAmount) +
           "\nIsUnlocked=" + (d.IsUnlocked ? "true" : "false") +
           "\nTutorialProgress=" + std::to_string(d.TutorialProgress) + "\n";
}

// The member values as the peer's write command takes them.
std::string Arguments(const RestaurantData& d, const std::string& id) {
    // The identifier is passed apart from the record, so that a test can send "(null)" in its
    // place.
    std::string args = Quote(id);
    // The casts give the list one element type, as the 64-bit money and the 32-bit counts could
    // not share it otherwise. The order is fixed, because the peer gets the values without names.
    for (long long v : {static_cast<long long>(d.Money), static_cast<long long>(d.EmployeeSpeed),
                        static_cast<long long>(d.EmployeeCapacity), static_cast<long long>(d.EmployeeAmount),
                        static_cast<long long>(d.PlayerSpeed), static_cast<long long>(d.PlayerCapacity),
                        static_cast<long long>(d.Profit), static_cast<long long>(d.UnlockCount),
                        static_cast<long long>(d.PaidAmount)})
        args += " " + std::to_string(v);
    return args + (d.IsUnlocked ? " true " : " false ") + std::to_string(d.TutorialProgress);
}

// The first record gives its number fields different values, so two members swapped in the stream
// would show up. Five billion does not fit in 32 bits, which proves that the money is stored in
// full.
std::vector<RestaurantData> Records() {
    RestaurantData distinct("Restaurant01", 5'000'000'000);
    distinct.EmployeeSpeed = 1;
    distinct.EmployeeCapacity = 2;
    distinct.EmployeeAmount = 3;
    distinct.PlayerSpeed = 4;
    distinct.PlayerCapacity = 5;
    distinct.Profit = 6;
    distinct.UnlockCount = 7;
    distinct.PaidAmount = 8;
    distinct.IsUnlocked = true;
    distinct.TutorialProgress = 9;
    RestaurantData negative = distinct;
    negative.Money = -5'000'000'000;
    negative.IsUnlocked = false;
    // .NET writes a string's length in groups of seven bits, so a length above 127 needs a second
    // byte: 300 = 2 * 128 + 44 becomes AC 02. The short identifiers would not reach that case.
    RestaurantData extremes(std::string(300, 'L'), INT64_MIN);
    extremes.EmployeeSpeed = INT32_MIN;
    extremes.TutorialProgress = INT32_MAX;
    extremes.PaidAmount = -1;
    return {distinct, negative, extremes, RestaurantData("Restaurant02", INT64_MAX)};
}

// The peer program is compiled once for the whole suite, while each test that runs gets its own
// data folder.
class SavePeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string out;
        // Without the tools the reason is kept and no folder is made. SetUp then skips each test
        // with that reason.
        if (Shell("command -v mcs && command -v mono", &out) != 0) {
            skip_ = "mcs or mono is missing (Debian packages mono-mcs, mono-runtime): the formatter tests are skipped";
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "save-peer-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so the pattern must be a
        // writable string, and it holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        peerDir_ = pattern;
        peer_ = (peerDir_ / "SavePeer.exe").string();
        const std::string source = std::string(RESTAURANT_SOURCE_DIR) + "/tests/peer/SavePeer.cs";
        buildError_.clear();
        // The compiler's output is kept rather than reported here, so that SetUp can fail each
        // test with it. A peer that does not build is a failure, not a reason to skip.
        if (Shell("mcs -nologo -out:" + Quote(peer_) + " " + Quote(source), &out) != 0) buildError_ = out;
    }
    static void TearDownTestSuite() {
        // The path is empty when the suite was skipped, and then there is nothing to delete.
        if (!peerDir_.empty()) fs::remove_all(peerDir_);
    }

    void SetUp() override {
        if (!skip_.empty()) {
            std::fprintf(stderr, "*** %s\n", skip_.c_str());
            GTEST_SKIP() << skip_;
        }
        ASSERT_EQ(buildError_, "") << "the peer did not build";
        std::string pattern = (fs::temp_directory_path() / "save-peer-data-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::Storage::SetPersistentDataPath(dir_.string());
    }
    void TearDown() override {
        // Storage is pointed away from the folder before the folder is removed.
        engine::Storage::SetPersistentDataPath("");
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    std::string Peer(const std::string& arguments, int* status) const {
        std::string out;
        *status = Shell("mono " + Quote(peer_) + " " + arguments, &out);
        return out;
    }
    // Must follow SaveSystem's own naming, the record name plus .dat in the data folder, so that
    // both sides open the same file.
    std::string File(const std::string& name) const { return (dir_ / (name + ".dat")).string(); }

    // The four static members are shared by the suite because each test runs in a new fixture
    // object. dir_ belongs to a single test.
    static inline std::string skip_;
    static inline std::string buildError_;
    static inline fs::path peerDir_;
    static inline std::string peer_;
    fs::path dir_;
};

TEST_F(SavePeerTest, FormatterReadsEveryMemberWeWrite) {
    for (const auto& record : Records()) {
        // Each record replaces the one before it under the same name, even when its own identifier
        // differs. The peer must report the identifier stored inside the record.
        ASSERT_TRUE(SaveSystem::SaveData(record, "Restaurant01"));
        int status = 0;
        const std::string out = Peer("read " + Quote(File("Restaurant01")), &status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_EQ(out, Members(record, record.RestaurantID));
    }
}

TEST_F(SavePeerTest, WeReadWhatTheFormatterWritesUnderItsOwnLibrary) {
    // Captures the log for the whole loop: reading the peer's files must raise no message at all.
    engine::LogCapture log;
    for (const auto& record : Records()) {
        int status = 0;
        const std::string out =
            Peer("write " + Quote(File("Peer")) + " " + Arguments(record, record.RestaurantID), &status);
        // Stops the test here, since the file from the previous record would otherwise still be
        // there to read.
        ASSERT_EQ(status, 0) << out;
        EXPECT_EQ(SaveSystem::LoadData("Peer"), record);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SavePeerTest, NullIdentifierFromTheFormatterReadsAsEmpty) {
    RestaurantData record = Records()[0];
    int status = 0;
    // The peer takes this word as a null string, while the other members come from the record as
    // usual.
    const std::string out = Peer("write " + Quote(File("Peer")) + " " + Arguments(record, "(null)"), &status);
    ASSERT_EQ(status, 0) << out;
    // RestaurantID cannot hold null, so the expected record carries an empty one.
    record.RestaurantID = "";
    engine::LogCapture log;
    EXPECT_EQ(SaveSystem::LoadData("Peer"), record);
    EXPECT_TRUE(log.Lines().empty());
}

// The library name is part of the stream, so the peer is told to use ours. With its own name, as
// in the test before, the files are readable but not equal byte for byte.
TEST_F(SavePeerTest, FormatterWritesOurBytesExactlyUnderOurLibraryName) {
    for (const auto& record : Records()) {
        int status = 0;
        const std::string out = Peer("write " + Quote(File("Peer")) + " --library " +
                                         Quote(SaveSystem::kLibraryName) + " " + Arguments(record, record.RestaurantID),
                                     &status);
        ASSERT_EQ(status, 0) << out;
        std::ifstream in(File("Peer"), std::ios::binary);
        // The empty braces stand for the end-of-stream iterator, so the whole file is read. Binary
        // mode keeps the bytes unchanged.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        // Compared with the bytes built in memory, so a difference points to the format and not to
        // how files are written.
        EXPECT_EQ(bytes, SaveSystem::WriteStream(record)) << record.RestaurantID;
    }
}

} // namespace
