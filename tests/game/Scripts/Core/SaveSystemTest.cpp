/*
 * Saves, loads and lists restaurant records in a temporary folder and checks the results, the
 * exact bytes, the log lines and the file names left behind. The fixture points Storage at a
 * "data" folder that does not exist yet, so SaveData has to create it. SetTime() sets file ages so
 * that GetLatestSaveFileName has a definite answer. The later tests provoke real failures, through
 * odd folders, lack of file descriptors, failed folder syncs, file-size limits and a killed child
 * process, and check that the previous save survives. Limits, signal handlers and the storage path
 * belong to the whole process, so they must be put back.
 */
#include "game/Scripts/Core/SaveSystem.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/FolderContents.h"
#include "tests/support/NoFreeFileDescriptors.h"

namespace {

namespace fs = std::filesystem;
using Marblequay::Velvetorchid::RestaurantData;
using Marblequay::Velvetorchid::SaveSystem;
using Bytes = std::vector<std::uint8_t>;

// Gives the int32 members the values 1 to 9, so two members swapped or written in the wrong order
// change the stream and fail the comparison. The money needs more than 32 bits.
RestaurantData Distinct() {
    RestaurantData d("Restaurant01", 5'000'000'000);
    d.EmployeeSpeed = 1;
    d.EmployeeCapacity = 2;
    d.EmployeeAmount = 3;
    d.PlayerSpeed = 4;
    d.PlayerCapacity = 5;
    d.Profit = 6;
    d.UnlockCount = 7;
    d.PaidAmount = 8;
    d.IsUnlocked = true;
    d.TutorialProgress = 9;
    return d;
}

// Hex digits with spaces between fields, as the layout table reads.
Bytes Hex(const std::string& text) {
    Bytes out;
    std::string digits;
    for (char c : text)
        if (c != ' ') digits += c;
    // Takes the digits two at a time once the spaces are gone, so "0c 02000000" becomes 0c 02 00
    // 00 00. Numbers must be written in the table in stored order, lowest byte first.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(std::stoi(digits.substr(i, 2), nullptr, 16));
    return out;
}

// A string under 128 bytes: one length byte, then the text.
Bytes Short(const std::string& text) {
    Bytes out(text.size() + 1);
    // A length below 128 fits the format's seven-bit length in one byte. The longest text passed
    // here is the library name with 78 characters; one of 128 or more would need a second length
    // byte.
    out[0] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), out.begin() + 1);
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The braces pick the vector's iterator-range constructor, and the empty {} is the
    // end-of-stream iterator. A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    // Creates the folder first because SetUp() leaves it missing, and a test may write a file
    // before anything has been saved.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

const auto& Names = engine::test::FolderContents::Names;

class SaveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "save-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        dir_ = root_ / "data"; // left to the code under test to create
        engine::Storage::SetPersistentDataPath(dir_.string());
    }
    void TearDown() override {
        engine::Storage::SetPersistentDataPath("");
        fs::remove_all(root_);
    }
    fs::path File(const std::string& name) const { return dir_ / (name + ".dat"); }
    // A larger `secondsAgo` means an older file. The file must already exist, or last_write_time
    // throws.
    void SetTime(const std::string& name, int secondsAgo) {
        fs::last_write_time(File(name), base_ - std::chrono::seconds(secondsAgo));
    }

    fs::path root_;
    fs::path dir_;
    // Lies an hour back, so a file written during the test is newer than one stamped by SetTime().
    // It is fixed once per test, so two files given the same `secondsAgo` get exactly equal times.
    const fs::file_time_type base_ = fs::file_time_type::clock::now() - std::chrono::hours(1);
};

TEST_F(SaveSystemTest, RecordStartsWithIdAndMoneyOnly) {
    const RestaurantData d("Restaurant02", -4);
    EXPECT_EQ(d.RestaurantID, "Restaurant02");
    EXPECT_EQ(d.Money, -4);
    RestaurantData zero("Restaurant02", -4);
    // Sets each member the constructor takes no argument for, so the comparison below shows that
    // the constructor itself leaves them at zero and false.
    zero.EmployeeSpeed = zero.EmployeeCapacity = zero.EmployeeAmount = zero.PlayerSpeed = zero.PlayerCapacity =
        zero.Profit = zero.UnlockCount = zero.PaidAmount = zero.TutorialProgress = 0;
    zero.IsUnlocked = false;
    EXPECT_EQ(d, zero);
}

TEST_F(SaveSystemTest, RoundTripKeepsEveryMember) {
    std::vector<RestaurantData> records{Distinct()};
    RestaurantData negative = Distinct();
    negative.Money = -5'000'000'000;
    negative.IsUnlocked = false;
    records.push_back(negative);
    // The identifier is 300 + 2 + 3 = 305 bytes, counting the two multi-byte characters. That is
    // past 127, so its length takes two bytes: 305 = 2 * 128 + 49, stored as b1 02.
    RestaurantData extremes(std::string(300, 'x') + "\xc3\xa9\xe2\x82\xac", INT64_MIN);
    extremes.EmployeeSpeed = INT32_MIN;
    extremes.TutorialProgress = INT32_MAX;
    records.push_back(extremes);
    records.push_back(RestaurantData("", INT64_MAX));

    engine::LogCapture log;
    for (const auto& record : records) {
        // The records share one name, so each save after the first also has to replace an existing
        // file.
        ASSERT_TRUE(SaveSystem::SaveData(record, "Restaurant01"));
        const auto loaded = SaveSystem::LoadData("Restaurant01");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, record);
    }
    EXPECT_TRUE(log.Lines().empty());
    // One name in the folder shows that four saves left no temporary files behind.
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"Restaurant01.dat"});
}

TEST_F(SaveSystemTest, FileHoldsTheExactStream) {
    // Numbers are stored lowest byte first, so 5,000,000,000 (0x12a05f200) reads 00f2052a01000000.
    // There are twelve kinds but eleven types, because the string member has kind 1 and no
    // primitive type. Of the types, 09 is the int64 money, 08 an int32 and 01 the flag. Record ids
    // link the parts: the 02000000 after the types names the library record at the top.
    const Bytes expected = Concat({
        Hex("00 01000000 ffffffff 01000000 00000000"),
        Hex("0c 02000000"),
        Short("Marblequay.Velvetorchid, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"),
        Hex("05 01000000"),
        Short("Marblequay.Velvetorchid.RestaurantData"),
        Hex("0c000000"),
        Short("<RestaurantID>k__BackingField"),
        Short("<Money>k__BackingField"),
        Short("<EmployeeSpeed>k__BackingField"),
        Short("<EmployeeCapacity>k__BackingField"),
        Short("<EmployeeAmount>k__BackingField"),
        Short("<PlayerSpeed>k__BackingField"),
        Short("<PlayerCapacity>k__BackingField"),
        Short("<Profit>k__BackingField"),
        Short("<UnlockCount>k__BackingField"),
        Short("<PaidAmount>k__BackingField"),
        Short("<IsUnlocked>k__BackingField"),
        Short("<TutorialProgress>k__BackingField"),
        Hex("01 00 00 00 00 00 00 00 00 00 00 00"),
        Hex("09 08 08 08 08 08 08 08 08 01 08"),
        Hex("02000000"),
        Hex("06 03000000"),
        Short("Restaurant01"),
        Hex("00f2052a01000000"),
        Hex("01000000 02000000 03000000 04000000 05000000 06000000 07000000 08000000"),
        Hex("01"),
        Hex("09000000"),
        Hex("0b"),
    });
    ASSERT_TRUE(SaveSystem::SaveData(Distinct(), "Restaurant01"));
    EXPECT_EQ(Contents(File("Restaurant01")), expected);
    // The saved file and WriteStream() must agree, since other tests use WriteStream() to build
    // files by hand.
    EXPECT_EQ(SaveSystem::WriteStream(Distinct()), expected);
}

TEST_F(SaveSystemTest, MemberKindAndPrimitiveTypeBytesOfEveryFile) {
    // Kinds follow the header (17 bytes), the library record (6 + 78-byte name), the class
    // record's head (6 + 38-byte name + 4) and the twelve member names (342 bytes + 12 lengths).
    constexpr std::size_t kKindsAt = 17 + 84 + 48 + 354;
    // The sum above is 503. Records of any content share these bytes because the values come
    // behind them: even the identifier of 5000 characters does not move the kinds.
    const Bytes kinds{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes types{9, 8, 8, 8, 8, 8, 8, 8, 8, 1, 8};
    RestaurantData empty("", 0);
    RestaurantData negative = Distinct();
    negative.Money = -1;
    for (const auto& record : {Distinct(), empty, negative, RestaurantData(std::string(5000, 'z'), 1)}) {
        ASSERT_TRUE(SaveSystem::SaveData(record, "R"));
        const Bytes file = Contents(File("R"));
        // 12 kinds and 11 types make 23 bytes. This stops the test before the iterators below
        // could run past the end of a short file.
        ASSERT_GT(file.size(), kKindsAt + 23);
        EXPECT_EQ(Bytes(file.begin() + kKindsAt, file.begin() + kKindsAt + 12), kinds);
        EXPECT_EQ(Bytes(file.begin() + kKindsAt + 12, file.begin() + kKindsAt + 23), types);
    }
}

TEST_F(SaveSystemTest, MissingFileGivesNoneAndCreatesNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(SaveSystem::LoadData("Restaurant01"));
    // SetUp() left the folder missing, so this shows that a load does not create it.
    EXPECT_FALSE(fs::exists(dir_));

    fs::create_directories(dir_);
    WriteFile(dir_ / "Restaurant02.dat", Bytes{1, 2, 3});
    // The neighbouring file is damaged on purpose: a load that looked at it would log a line or
    // move it aside, and the checks below would notice.
    EXPECT_FALSE(SaveSystem::LoadData("Restaurant01"));
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"Restaurant02.dat"});

    // A data folder path that runs through a file holds no saves either.
    engine::Storage::SetPersistentDataPath((dir_ / "Restaurant02.dat" / "sub").string());
    EXPECT_FALSE(SaveSystem::LoadData("Restaurant01"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveSystemTest, NewestIsNoneForEmptyOrMissingFolder) {
    // The folder does not exist at the first call and is empty at the second. Both must give no
    // name rather than an error.
    EXPECT_FALSE(SaveSystem::GetLatestSaveFileName());
    fs::create_directories(dir_);
    EXPECT_FALSE(SaveSystem::GetLatestSaveFileName());
}

TEST_F(SaveSystemTest, SavingTheOlderFileAgainMakesItNewest) {
    ASSERT_TRUE(SaveSystem::SaveData(Distinct(), "Restaurant01"));
    ASSERT_TRUE(SaveSystem::SaveData(Distinct(), "Restaurant02"));
    SetTime("Restaurant01", 20);
    SetTime("Restaurant02", 10);
    EXPECT_EQ(SaveSystem::GetLatestSaveFileName(), "Restaurant02");

    // The new save carries the current time, about an hour later than the 10 seconds before base_
    // given to Restaurant02.
    ASSERT_TRUE(SaveSystem::SaveData(Distinct(), "Restaurant01"));
    EXPECT_EQ(SaveSystem::GetLatestSaveFileName(), "Restaurant01");
}

TEST_F(SaveSystemTest, AnyDatFileCountsWhateverItHoldsAndNothingElseDoes) {
    ASSERT_TRUE(SaveSystem::SaveData(Distinct(), "Restaurant01"));
    SetTime("Restaurant01", 30);
    WriteFile(File("junk"), Bytes{'n', 'o', 't'});
    WriteFile(File("empty"), Bytes{});
    // Ages of 20, 25 and 30 seconds make "junk" the newest of the three. It is not a loadable
    // save, so the choice goes by name and time without reading the contents.
    SetTime("junk", 20);
    SetTime("empty", 25);
    // Newer than everything, but not "*.dat" regular files.
    for (const char* other : {"new.dat.bad", "new.dat.bad.2", "new.dat.bad.13", "new.dat.tmp-42", "new.txt", "new.dat~"})
        WriteFile(dir_ / other, Bytes{1});
    // A folder whose name ends in ".dat" and a ".dat" file one level down are both newer than
    // "junk", so either would win if it counted.
    fs::create_directories(dir_ / "folder.dat");
    fs::create_directories(dir_ / "sub");
    WriteFile(dir_ / "sub" / "deep.dat", Bytes{1});

    EXPECT_EQ(SaveSystem::GetLatestSaveFileName(), "junk");
}

TEST_F(SaveSystemTest, EqualTimesKeepTheListingOrder) {
    // Created out of alphabetical order, so that creation order cannot explain both results. Among
    // equal times the first by name wins: "b", which was created last, and then, once "b" is made
    // older, "c", which was created first.
    for (const char* name : {"c", "a", "d", "b"}) ASSERT_TRUE(SaveSystem::SaveData(Distinct(), name));
    SetTime("a", 50);
    SetTime("b", 10);
    SetTime("c", 10);
    SetTime("d", 10);
    EXPECT_EQ(SaveSystem::GetLatestSaveFileName(), "b");
    SetTime("b", 50);
    EXPECT_EQ(SaveSystem::GetLatestSaveFileName(), "c");
}

TEST_F(SaveSystemTest, UnwritableFolderIsAnErrorAndReturnsFalse) {
    std::ofstream(root_ / "file") << "x";
    struct Case {
        fs::path folder;
        std::string error;
    };
    // The first two cases fail because a plain file stands where a folder is needed. /proc itself
    // exists, so there the folder step passes and creating the temporary file fails; its name ends
    // in this process's id.
    const Case cases[] = {
        {root_ / "file", "cannot create folder '" + (root_ / "file").string() + "': Not a directory"},
        {root_ / "file" / "sub", "cannot create folder '" + (root_ / "file" / "sub").string() + "': Not a directory"},
        // Pseudo file systems refuse new files even to root.
        {"/proc", "cannot create '/proc/Restaurant01.dat.tmp-" + std::to_string(getpid()) +
                      "': No such file or directory"},
        {"/proc/restaurant-save-test", "cannot create folder '/proc/restaurant-save-test': No such file or directory"},
    };
    for (const auto& c : cases) {
        engine::Storage::SetPersistentDataPath(c.folder.string());
        engine::LogCapture log;
        EXPECT_FALSE(SaveSystem::SaveData(Distinct(), "Restaurant01")) << c.folder;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Could not save '" + (c.folder / "Restaurant01.dat").string() +
                                                         "': " + c.error});
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // The file in the way must neither be removed nor replaced by a folder.
    EXPECT_EQ(Contents(root_ / "file"), Bytes{'x'});
}

TEST_F(SaveSystemTest, SysfsRefusesNewFilesWithAnError) {
    engine::Storage::SetPersistentDataPath("/sys");
    engine::LogCapture log;
    EXPECT_FALSE(SaveSystem::SaveData(Distinct(), "Restaurant01"));
    ASSERT_EQ(log.Errors().size(), 1u);
    // Only the start is compared. What follows is the process id and the system's own reason for
    // refusing, which this test leaves open.
    EXPECT_TRUE(log.Errors()[0].starts_with(
        "Could not save '/sys/Restaurant01.dat': cannot create '/sys/Restaurant01.dat.tmp-"))
        << log.Errors()[0];
}

TEST_F(SaveSystemTest, FolderInTheWayOfTheFileIsLeftAlone) {
    // Puts a folder where the save file belongs. The temporary file can still be written beside
    // it, so the save gets as far as the replace and fails there.
    fs::create_directories(File("Restaurant01"));
    WriteFile(File("Restaurant01") / "keep", Bytes{7});
    engine::LogCapture log;
    EXPECT_FALSE(SaveSystem::SaveData(Distinct(), "Restaurant01"));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Could not save '" + File("Restaurant01").string() +
                                                     "': cannot replace '" + File("Restaurant01").string() +
                                                     "': Is a directory"});
    // Also shows that the temporary file was removed after the failed replace.
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"Restaurant01.dat"});
    EXPECT_EQ(Contents(File("Restaurant01") / "keep"), Bytes{7});

    // Drops the line from the save, so the list below holds the load's message alone.
    log.Clear();
    EXPECT_FALSE(SaveSystem::LoadData("Restaurant01"));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Save file '" + File("Restaurant01").string() +
                                                     "' cannot be read (cannot read '" + File("Restaurant01").string() +
                                                     "': Is a directory); it is left untouched and this "
                                                     "restaurant's progress is not saved in this run"});
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"Restaurant01.dat"});
}

// A file that is there but cannot be read may be the player's good save: it stays where it is,
// the line says why, and this run never writes over it.
TEST_F(SaveSystemTest, AFileThatCannotBeReadIsNeverWrittenOverInThisRun) {
    fs::create_directories(dir_);
    const std::string tail = "; it is left untouched and this restaurant's progress is not saved in this run";
    // Built up front and kept, so the file can be compared with it byte for byte after each
    // refused save.
    const Bytes good = SaveSystem::WriteStream(Distinct());

    // A good save while the process has no file descriptor left.
    WriteFile(File("Good"), good);
    engine::LogCapture log;
    // Starts as true, so the check after the block passes only if the load ran and gave nothing.
    bool loaded = true;
    {
        // Holds the descriptors for this block only. The result is carried out in a bool because
        // the checks that follow open files again and need descriptors.
        engine::test::NoFreeFileDescriptors none;
        ASSERT_TRUE(none.Active());
        loaded = SaveSystem::LoadData("Good").has_value();
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Save file '" + File("Good").string() + "' cannot be read (" +
                                                     "cannot open '" + File("Good").string() +
                                                     "': Too many open files)" + tail});
    RestaurantData other = Distinct();
    other.Money = 1;
    // The file could be opened again by now, yet the save is refused: the failed load is
    // remembered for the rest of the run. `other` differs in its money, so a write would show in
    // the contents.
    EXPECT_FALSE(SaveSystem::SaveData(other, "Good"));
    EXPECT_EQ(Contents(File("Good")), good);
    // A later load that succeeds returns the record but does not lift the ban on saving, as the
    // next check shows.
    EXPECT_EQ(SaveSystem::LoadData("Good"), Distinct()) << "readable again, and still the player's";
    EXPECT_FALSE(SaveSystem::SaveData(other, "Good")) << "but not written over until the next start";
    EXPECT_EQ(Contents(File("Good")), good);
    // One line in total: the two refused saves and the good load add nothing to the first message.
    EXPECT_EQ(log.Lines().size(), 1u);

    // Things in a save's place that a save would replace, were it not held back.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string problem;
    };
    // The pipe has no writer, so a plain blocking open for reading would hang the test; the load
    // has to turn it down without waiting. The link points at its own name, so looking up its
    // target fails before there is a file to open.
    const Case cases[] = {
        {"Pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); },
         "cannot be read (cannot read '" + File("Pipe").string() + "': not a regular file)"},
        {"Loop", [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
         "cannot be inspected (Too many levels of symbolic links)"},
    };
    for (const Case& c : cases) {
        c.make(File(c.name));
        // symlink_status looks at the link itself. fs::status would try to follow the loop and
        // fail. The type is noted before the load and compared after the save, to show that
        // neither replaced the entry.
        const auto type = fs::symlink_status(File(c.name)).type();
        log.Clear();
        EXPECT_FALSE(SaveSystem::LoadData(c.name)) << c.name;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Save file '" + File(c.name).string() + "' " + c.problem +
                                                         tail});
        EXPECT_FALSE(SaveSystem::SaveData(Distinct(), c.name)) << c.name;
        EXPECT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(fs::symlink_status(File(c.name)).type(), type) << c.name;
    }
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"Good.dat", "Loop.dat", "Pipe.dat"})) << "nothing moved aside";
    // The ban belongs to the files that failed to load and does not stop saving under another
    // name.
    EXPECT_TRUE(SaveSystem::SaveData(Distinct(), "Other")) << "other files are saved as ever";
}

TEST_F(SaveSystemTest, AFolderThatWillNotSyncAfterTheReplaceIsAFailedSave) {
    ASSERT_TRUE(SaveSystem::SaveData(Distinct(), "Restaurant01"));
    // The sync comes after the replace, so the new file is already in place when it fails.
    // SaveData still returns false, because the change may not yet have reached the disk.
    engine::AtomicFile::FailNextFolderSync(EIO);
    engine::LogCapture log;
    EXPECT_FALSE(SaveSystem::SaveData(Distinct(), "Restaurant01"));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Could not save '" + File("Restaurant01").string() +
                                                     "': cannot sync folder '" + dir_.string() +
                                                     "': Input/output error"});
    // A file system that cannot sync folders at all loses nothing by it.
    log.Clear();
    // EINVAL is taken to mean that the file system cannot sync folders, so the save counts as done
    // and logs nothing, unlike EIO above.
    engine::AtomicFile::FailNextFolderSync(EINVAL);
    EXPECT_TRUE(SaveSystem::SaveData(Distinct(), "Restaurant01"));
    EXPECT_TRUE(log.Lines().empty());
}

// A file-size limit makes the kernel refuse the write half way, like a full disk.
TEST_F(SaveSystemTest, WriteRefusedHalfWayLeavesThePreviousFileWhole) {
    ASSERT_TRUE(SaveSystem::SaveData(Distinct(), "Restaurant01"));
    const Bytes before = Contents(File("Restaurant01"));
    RestaurantData longer = Distinct();
    // Makes the stream longer than the 1000-byte limit set below, so the write starts and then
    // fails part of the way through.
    longer.RestaurantID = std::string(2000, 'n');

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Lowers the soft limit alone. A process may raise that again up to its hard limit, but an
    // ordinary one cannot raise a hard limit it has lowered.
    small.rlim_cur = 1000;
    // Exceeding the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with EFBIG, the "File too large" expected below.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    engine::LogCapture log;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveSystem::SaveData(longer, "Restaurant01");
    // Restored before any check runs, because the limit applies to every file the process writes,
    // including a report from the test runner.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Could not save '" + File("Restaurant01").string() +
                                                     "': cannot write '" + File("Restaurant01").string() + ".tmp-" +
                                                     std::to_string(getpid()) + "': File too large"});
    EXPECT_EQ(Contents(File("Restaurant01")), before);
    // Unlike the killed process in the next test, a failed write gets to remove its temporary
    // file.
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"Restaurant01.dat"});
}

// The same limit with the signal left at its default kills the process inside the write.
TEST_F(SaveSystemTest, SaveKilledHalfWayLeavesThePreviousFileWhole) {
    ASSERT_TRUE(SaveSystem::SaveData(Distinct(), "Restaurant01"));
    // Makes Restaurant01 the newer of the two, so the answer at the end would change if the
    // interrupted save had touched Restaurant02 or if its temporary file counted.
    SetTime("Restaurant01", 10);
    ASSERT_TRUE(SaveSystem::SaveData(Distinct(), "Restaurant02"));
    SetTime("Restaurant02", 20);
    RestaurantData longer = Distinct();
    longer.RestaurantID = std::string(2000, 'n');

    // The save runs in a child because it has to die in the middle, and the limits set there do
    // not reach the test process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The default action of SIGXFSZ also dumps core, so core files are switched off first.
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // Sets the hard limit as well, since the child has no need to raise it again.
        rlimit small{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_DFL);
        SaveSystem::SaveData(longer, "Restaurant02");
        // Reached only if the save was not killed. _exit ends the child without running the rest
        // of the tests or the exit handlers copied from the parent, and the WIFSIGNALED check then
        // fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    // The temporary file is named after the process that wrote it, so this is the child's id and
    // not getpid().
    const std::string temp = "Restaurant02.dat.tmp-" + std::to_string(child);
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"Restaurant01.dat", "Restaurant02.dat", temp}));
    // The kernel lets the write go up to the limit and sends the signal at the next attempt, so
    // exactly 1000 bytes remain.
    EXPECT_EQ(fs::file_size(dir_ / temp), 1000u);
    // Dated an hour ahead, the leftover would be chosen as the latest save if temporary files were
    // considered.
    fs::last_write_time(dir_ / temp, fs::file_time_type::clock::now() + std::chrono::hours(1));

    engine::LogCapture log;
    EXPECT_EQ(SaveSystem::LoadData("Restaurant02"), Distinct());
    EXPECT_EQ(SaveSystem::GetLatestSaveFileName(), "Restaurant01");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveSystemTest, LeftoverTemporaryAloneIsNoSave) {
    // Holds a complete, valid stream, so it is passed over because of its name and not because of
    // its contents. A load does not pick it up in place of the missing file.
    WriteFile(dir_ / "Restaurant01.dat.tmp-12345", SaveSystem::WriteStream(Distinct()));
    engine::LogCapture log;
    EXPECT_FALSE(SaveSystem::LoadData("Restaurant01"));
    EXPECT_FALSE(SaveSystem::GetLatestSaveFileName());
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
