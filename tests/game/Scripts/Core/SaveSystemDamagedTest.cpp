/*
 * Feeds damaged, oversized and unusual save streams to SaveSystem::LoadData and checks what is
 * returned, logged and left on disk. Valid() gives one good stream, With() and Replace() damage it
 * at known offsets, and LoadDamaged() writes the result as "R.dat", loads it and checks that the
 * bytes moved to "R.dat.bad". Line() builds the log line expected for a given reason. The offsets
 * past the identifier hold for the record built by Record(), so the two must change together.
 * Later tests cover how the kept name is chosen, when saving is refused, and which odd streams
 * must still load.
 */
#include "game/Scripts/Core/SaveSystem.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Marblequay::Velvetorchid::RestaurantData;
using Marblequay::Velvetorchid::SaveSystem;
using Bytes = std::vector<std::uint8_t>;

// Offsets in the stream of Valid(): header, library record, class record, values.
constexpr std::size_t kLibraryAt = 17;
constexpr std::size_t kLibraryNameAt = 22;
constexpr std::size_t kClassAt = 101;
constexpr std::size_t kClassNameAt = 106;
// The class name at 106 takes one length byte and 38 characters, so the count starts at 106 + 39 =
// 145. The count takes 4 bytes and the twelve names 354, which puts the kinds at 145 + 4 + 354 =
// 503.
constexpr std::size_t kMemberCountAt = 145;
constexpr std::size_t kKindsAt = 503;
constexpr std::size_t kTypesAt = 515;
constexpr std::size_t kClassLibraryAt = 526;
constexpr std::size_t kIdAt = 530;
// The identifier record takes 18 bytes (type, 4-byte id, length, 12 characters), the money 8 and
// the eight int32 members 32, so the flag is at 530 + 18 + 8 + 32 = 588. One int32 follows it,
// which puts the end record at 593.
constexpr std::size_t kFlagAt = 588;
constexpr std::size_t kEndAt = 593;

// The identifier must stay 12 characters long, because kFlagAt and kEndAt are counted past it. The
// money does not fit in 32 bits, so a reader that took it for an int32 would be noticed.
RestaurantData Record() {
    RestaurantData d("Restaurant01", 5'000'000'000);
    d.PaidAmount = 8;
    d.IsUnlocked = true;
    return d;
}

Bytes Valid() { return SaveSystem::WriteStream(Record()); }

// Changes one byte and keeps the length, so the other offsets stay valid. at() throws if the
// offset lies outside the stream.
Bytes With(std::size_t at, std::uint8_t value) {
    Bytes b = Valid();
    b.at(at) = value;
    return b;
}

// Swaps `count` bytes for `with`, which may be longer or shorter. If the lengths differ,
// everything behind the spot moves by the difference and the offset constants no longer fit there.
Bytes Replace(std::size_t at, std::size_t count, const Bytes& with) {
    Bytes b = Valid();
    b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + count));
    b.insert(b.begin() + static_cast<long>(at), with.begin(), with.end());
    return b;
}

// A file that does not exist gives an empty vector, the same as an empty file, so a test that
// expects no bytes has to check separately that the file exists.
Bytes Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the test goes on to load it. Empty `bytes` still create the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

class SaveSystemDamagedTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "save-damaged-test-XXXXXX").string();
        // mkdtemp replaces the X's inside `pattern` itself, so the string holds the real folder
        // name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::Storage::SetPersistentDataPath(dir_.string());
        // Guards the offset table: the good stream must be 594 bytes, ending with the one-byte end
        // record. If the layout changes, each test stops here instead of damaging the wrong field.
        ASSERT_EQ(Valid().size(), kEndAt + 1);
    }
    void TearDown() override {
        engine::Storage::SetPersistentDataPath("");
        fs::remove_all(dir_);
    }

    // Loads `bytes` as "R.dat": none, one error line naming the file, and the bytes kept aside.
    // Gives the error line.
    std::string LoadDamaged(const Bytes& bytes, const std::string& label) {
        const fs::path file = dir_ / "R.dat";
        WriteFile(file, bytes);
        // The capture starts after the file is written and ends with this call, so the counts
        // below cover this one load.
        engine::LogCapture log;
        // These checks are EXPECT and not ASSERT because gtest's ASSERT macros can only be used in
        // functions that return void.
        EXPECT_FALSE(SaveSystem::LoadData("R")) << label;
        EXPECT_EQ(log.Lines().size(), 1u) << label;
        EXPECT_EQ(log.Errors().size(), 1u) << label;
        EXPECT_FALSE(fs::exists(file)) << label;
        EXPECT_EQ(Contents(dir_ / "R.dat.bad"), bytes) << label;
        fs::remove(dir_ / "R.dat.bad"); // so that the next case is kept under the same name
        // If nothing was logged, an empty string makes the caller's comparison fail instead of
        // indexing an empty list.
        return log.Errors().empty() ? "" : log.Errors()[0];
    }
    // `reason` is just the text after "damaged: ". Errors of another form, such as the one for an
    // oversized file, have to be spelled out by their test.
    std::string Line(const std::string& reason) const {
        const std::string path = (dir_ / "R.dat").string();
        return "Save file '" + path + "' cannot be loaded (damaged: " + reason + "); kept it as '" + path + ".bad'";
    }

    fs::path dir_;
};

TEST_F(SaveSystemDamagedTest, CutShortAtEveryByte) {
    const Bytes valid = Valid();
    // Starts at 0, the empty file, and stops one short of the full stream. The expected position
    // is where the data ends, not where the unfinished field began: a file of 3 bytes, cut inside
    // the root id, reports byte 3.
    for (std::size_t size = 0; size < valid.size(); ++size) {
        const std::string line = LoadDamaged(Bytes(valid.begin(), valid.begin() + static_cast<long>(size)),
                                             "size " + std::to_string(size));
        // A cut inside a string shows as the string's length running past the end.
        const std::string inString = Line("string of ");
        // The prefix is Line("string of ") up to its closing bracket, so it ends in "(damaged:
        // string of ". The string's length and position vary with the cut and are left unchecked.
        const bool cutString = line.starts_with(inString.substr(0, inString.find("); kept"))) &&
                               line.find(" runs past the end); kept it as '") != std::string::npos;
        EXPECT_TRUE(line == Line("cut short at byte " + std::to_string(size)) || cutString) << line;
    }
}

TEST_F(SaveSystemDamagedTest, WrongBytesAnywhereInTheShape) {
    Bytes otherClass = Valid();
    // The length byte is at 106 and the characters at 107 to 144, so + 38 hits the last one and
    // turns "RestaurantData" into "RestaurantDatX".
    otherClass[kClassNameAt + 38] = 'X';
    struct Case {
        const char* name;
        Bytes bytes;
        std::string reason;
    };
    // String lengths are stored seven bits to a byte, lowest first. Four 0xff bytes give 28 set
    // bits; a fifth byte of 0x07 makes 2147483647, a legal length far past the end, while 0x0f
    // sets 32 bits and is out of range. Offset + 6 in the member name case skips the 4-byte count,
    // the name's length and its '<'.
    const Case cases[] = {
        {"header record", With(0, 12), "record type at byte 0 is 12, not 0"},
        {"major version", With(9, 2), "major version at byte 9 is 2, not 1"},
        {"minor version", With(13, 1), "minor version at byte 13 is 1, not 0"},
        {"library record", With(kLibraryAt, 5), "record type at byte 17 is 5, not 12"},
        {"class record", With(kClassAt, 4), "record type at byte 101 is 4, not 5"},
        {"object id", With(kClassAt + 1, 2), "object id at byte 102 is 2, not 1"},
        {"other class", otherClass,
         "class name at byte 106 is 'Marblequay.Velvetorchid.RestaurantDatX', not "
         "'Marblequay.Velvetorchid.RestaurantData'"},
        {"absurd library name length", Replace(kLibraryNameAt, 1, {0xff, 0xff, 0xff, 0xff, 0x0f}),
         "string length at byte 22 is out of range"},
        {"library name past the end", Replace(kLibraryNameAt, 1, {0xff, 0xff, 0xff, 0xff, 0x07}),
         "string of 2147483647 bytes at byte 22 runs past the end"},
        {"huge member count", Replace(kMemberCountAt, 4, {0xff, 0xff, 0xff, 0x7f}),
         "member count at byte 145 is 2147483647, not 12"},
        {"other member name", With(kMemberCountAt + 4 + 2, 'r'),
         "member name at byte 149 is '<restaurantID>k__BackingField', not '<RestaurantID>k__BackingField'"},
        {"string member as primitive", With(kKindsAt, 0), "member kind at byte 503 is 0, not 1"},
        {"primitive member as object", With(kKindsAt + 1, 2), "member kind at byte 504 is 2, not 0"},
        {"money as int32", With(kTypesAt, 8), "primitive type at byte 515 is 8, not 9"},
        {"flag as int32", With(kTypesAt + 9, 8), "primitive type at byte 524 is 8, not 1"},
        {"class library", With(kClassLibraryAt, 3), "library id at byte 526 is 3, not 2"},
        {"id as member reference", With(kIdAt, 9), "record type at byte 530 is 9, not a string or null"},
        {"id as class record", With(kIdAt, 5), "record type at byte 530 is 5, not a string or null"},
        {"flag of 2", With(kFlagAt, 2), "boolean at byte 588 is 2"},
        {"end record", With(kEndAt, 10), "record type at byte 593 is 10, not 11"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadDamaged(c.bytes, c.name), Line(c.reason)) << c.name;
}

TEST_F(SaveSystemDamagedTest, GarbageAndFlippedBytes) {
    // The fixed seed gives the same garbage in each run, so a failing round can be repeated from
    // its label.
    std::mt19937 random(12345);
    auto byte = [&] { return static_cast<std::uint8_t>(random() & 0xff); };
    for (int round = 0; round < 50; ++round) {
        // Sizes run from 1 to 700, on both sides of the 594 bytes of a good stream. The reason
        // depends on the bytes, so the returned line is ignored and the checks inside
        // LoadDamaged() do the work.
        Bytes garbage(1 + random() % 700);
        for (auto& b : garbage) b = byte();
        LoadDamaged(garbage, "garbage " + std::to_string(round));
    }
    // The first byte passes as a header record here, so the load has to fail on a later field.
    LoadDamaged(Bytes(594, 0), "zeros");
    // Any changed byte up to the first value is caught, but for the two that nothing checks:
    // the header id and the library name.
    const Bytes valid = Valid();
    for (std::size_t at = 0; at <= kIdAt; ++at) {
        // Skips 5 to 8 and 23 to 100. The name's length at 22 is still flipped: 78 becomes 14, and
        // the class record is then looked for in the middle of the name.
        if ((at >= 5 && at <= 8) || (at > kLibraryNameAt && at < kClassAt)) continue;
        Bytes flipped = valid;
        flipped[at] ^= 0x40;
        LoadDamaged(flipped, "flipped byte " + std::to_string(at));
    }
}

TEST_F(SaveSystemDamagedTest, OversizedFileIsKeptAside) {
    Bytes big = Valid();
    // The stream in front is complete and bytes behind the end record are otherwise ignored, so
    // the size alone, one byte over the limit, makes this load fail.
    big.resize(SaveSystem::kMaxFileBytes + 1, 0);
    const std::string path = (dir_ / "R.dat").string();
    EXPECT_EQ(LoadDamaged(big, "oversized"), "Save file '" + path + "' cannot be loaded ('" + path +
                                                 "' is larger than 1048576 bytes); kept it as '" + path + ".bad'");
}

TEST_F(SaveSystemDamagedTest, EveryDamagedFileIsKeptUnderTheNextFreeNameAndNoneIsASave) {
    const std::string path = (dir_ / "R.dat").string();
    struct Case {
        Bytes bytes;
        std::string keptAs;
    };
    // The third finds ".bad.2" gone (the player took it away) and fills the gap.
    const Case cases[] = {{{1, 2, 3}, ".bad"}, {{4, 5}, ".bad.2"}, {{6}, ".bad.2"}, {{7, 8}, ".bad.3"}};
    // LoadDamaged() is not used here because it removes the kept copy, and these cases need the
    // earlier copies to stay and take up names.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (i == 2) fs::rename(dir_ / "R.dat.bad.2", dir_ / "elsewhere");
        WriteFile(dir_ / "R.dat", c.bytes);
        engine::LogCapture log;
        EXPECT_FALSE(SaveSystem::LoadData("R"));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(log.Errors()[0].ends_with("; kept it as '" + path + c.keptAs + "'")) << log.Errors()[0];
        EXPECT_EQ(Contents(path + c.keptAs), c.bytes) << c.keptAs;
    }
    EXPECT_EQ(Contents(dir_ / "R.dat.bad"), (Bytes{1, 2, 3})) << "the first is never replaced";
    EXPECT_EQ(Contents(dir_ / "elsewhere"), (Bytes{4, 5}));
    EXPECT_FALSE(SaveSystem::GetLatestSaveFileName()) << "kept copies are not saves";

    // What the restaurant manager does next: a new record under the same name.
    ASSERT_TRUE(SaveSystem::SaveData(Record(), "R"));
    EXPECT_EQ(SaveSystem::LoadData("R"), Record());
    EXPECT_EQ(SaveSystem::GetLatestSaveFileName(), "R");
    EXPECT_EQ(Contents(dir_ / "R.dat.bad.3"), (Bytes{7, 8}));
}

TEST_F(SaveSystemDamagedTest, ADamagedFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    // Every name aside is taken, so moving it would mean replacing one.
    for (int n = 1; n <= 1000; ++n)
        WriteFile(dir_ / ("R.dat.bad" + (n == 1 ? std::string() : "." + std::to_string(n))), Bytes{9});
    WriteFile(dir_ / "R.dat", Bytes{});
    engine::LogCapture log;
    EXPECT_FALSE(SaveSystem::LoadData("R"));
    const std::string path = (dir_ / "R.dat").string();
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Save file '" + path + "' cannot be loaded (damaged: cut short at byte 0) nor "
                                       "kept aside (every name from '" + path + ".bad' to '.bad.1000' is taken); it "
                                       "is left untouched and this restaurant's progress is not saved in this run"});
    // The refusal at loading must carry over to saving: a save here would destroy the one copy of
    // the damaged file.
    EXPECT_FALSE(SaveSystem::SaveData(Record(), "R"));
    EXPECT_EQ(log.Lines().size(), 1u) << "the refusal was said once, at loading";
    // Contents() cannot tell a missing file from an empty one, so its existence is checked first.
    EXPECT_TRUE(fs::exists(dir_ / "R.dat"));
    EXPECT_EQ(Contents(dir_ / "R.dat"), Bytes{});
    EXPECT_EQ(Contents(dir_ / "R.dat.bad.1000"), Bytes{9});
}

TEST_F(SaveSystemDamagedTest, AKeptCopyWhoseFolderWillNotSyncIsStillKeptAndSaidSo) {
    const Bytes valid = Valid();
    const Bytes cut(valid.begin(), valid.begin() + 3);
    WriteFile(dir_ / "R.dat", cut);
    engine::LogCapture log;
    // The failure comes after the move, so the copy is already under its new name. The error is
    // added to the usual line instead of replacing it.
    engine::AtomicFile::FailNextFolderSync(EIO);
    EXPECT_FALSE(SaveSystem::LoadData("R"));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{Line("cut short at byte 3") + " (cannot sync folder '" +
                                                     dir_.string() + "': Input/output error)"});
    EXPECT_EQ(Contents(dir_ / "R.dat.bad"), cut);
    EXPECT_TRUE(SaveSystem::SaveData(Record(), "R")) << "nothing of the player's is in the way";
}

TEST_F(SaveSystemDamagedTest, BytesAfterTheEndRecordAreIgnoredAsTheFormatterDoes) {
    Bytes trailing = Valid();
    trailing.insert(trailing.end(), {0xde, 0xad, 0xbe, 0xef});
    WriteFile(dir_ / "R.dat", trailing);
    engine::LogCapture log;
    EXPECT_EQ(SaveSystem::LoadData("R"), Record());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveSystemDamagedTest, OtherShapesTheFormatterWritesAreRead) {
    // Another library under another id, another root id, and a null identifier.
    Bytes b = Replace(kLibraryAt, kClassAt - kLibraryAt, {0x0c, 0x07, 0, 0, 0, 4, 'P', 'e', 'e', 'r'});
    // The new library record takes 10 bytes instead of 84, so everything behind it sits 74 bytes
    // earlier: the class record moves from 101 to 27.
    const std::size_t shift = kClassAt - kLibraryAt - 10;
    b[1] = 4;                    // root id
    b[kClassAt - shift + 1] = 4; // the class's object id, which must match it
    b[kClassLibraryAt - shift] = 7;
    const auto id = b.begin() + static_cast<long>(kIdAt - shift);
    *id = 10; // null object instead of the 18-byte string record
    // A null is a single type byte, so the other 17 bytes of the string record go and the money
    // follows directly. It is expected to load as an empty identifier.
    b.erase(id + 1, id + 18);
    WriteFile(dir_ / "R.dat", b);

    engine::LogCapture log;
    RestaurantData expected = Record();
    expected.RestaurantID = "";
    EXPECT_EQ(SaveSystem::LoadData("R"), expected);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
