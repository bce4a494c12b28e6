/*
 * Runs the game on prepared data folders and judges each run from three sides: its exit code, its
 * log lines and the files left behind. WriteSave and ReadSave go through SaveSystem's own stream
 * functions, so a save can be set up and compared as RestaurantData. Args gives headless runs with
 * a frame count, which end by themselves. The cases cover a folder held by another copy, leftovers
 * of unfinished saves, a folder that takes no writes and a save that cannot be read.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/Scripts/Core/SaveSystem.h"
#include "tests/app/GameLog.h"
#include "tests/app/GameProcess.h"

#include "tests/support/FolderContents.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZeroResourceLimit.h"

namespace {

namespace fs = std::filesystem;
using app_test::GameLog;
using app_test::GameProcess;
using engine::LogLevel;
using engine::test::TempFolder;
using Marblequay::Velvetorchid::RestaurantData;
using Marblequay::Velvetorchid::SaveSystem;

using engine::test::FolderContents;
const auto& Contents = FolderContents::Text;
const auto& Names = FolderContents::Names;

// The warning and error lines the game printed, in order.
std::vector<std::string> Problems(const std::string& err) { return GameLog::At(err, {LogLevel::Error, LogLevel::Warning}); }
std::vector<std::string> Infos(const std::string& err) { return GameLog::At(err, {LogLevel::Info}); }

void WriteSave(const fs::path& folder, std::int64_t money) {
    fs::create_directories(folder);
    const auto bytes = SaveSystem::WriteStream(RestaurantData("Restaurant01", money));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a game is started on the folder.
    std::ofstream(folder / "Restaurant01.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::optional<RestaurantData> ReadSave(const fs::path& file) {
    const std::string text = Contents(file);
    // The result may be empty, so callers assert it before they look inside.
    return SaveSystem::ParseStream(std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::string> Args(const fs::path& folder, const char* frames = "5") {
    return {"--data-dir", folder.string(), "--headless", "--frames", frames, "--scene", "Restaurant01"};
}

TEST(DataFolderRun, ASecondCopyOnTheSameFolderIsRefusedAndTheFirstStillSaves) {
    TempFolder tmp("data-folder-run");
    const fs::path dir = tmp.Path() / "data";
    // Many more frames than the default 5, which leaves time to stop this copy before it ends; the
    // WIFSTOPPED check below catches a run that was quicker.
    GameProcess first(Args(dir, "120"));
    ASSERT_TRUE(first.Started());
    // The first copy writes its id once it holds the lock; then it is frozen, so the second
    // meets a held folder however quickly the first would have run through its frames.
    const std::string id = std::to_string(first.Pid());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Contents(dir / ".lock") != id + "\n" && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The loop also ends at its 30-second deadline; this tells a lock that was taken from a wait
    // that ran out.
    ASSERT_EQ(Contents(dir / ".lock"), id + "\n");
    ASSERT_EQ(kill(first.Pid(), SIGSTOP), 0);
    int status = 0;
    // kill only sends the signal; waiting with WUNTRACED returns once the process has really
    // stopped. Without that flag, waitpid would block until the process ended, which a stopped one
    // does not do.
    ASSERT_EQ(waitpid(first.Pid(), &status, WUNTRACED), first.Pid());
    ASSERT_TRUE(WIFSTOPPED(status)) << "the first copy ended before it could be held";

    GameProcess::Result second = GameProcess::Run(Args(dir));
    // Continued as soon as the second copy has ended; a process left stopped would keep its pipes
    // open, and first.Wait() could only run into its timeout.
    kill(first.Pid(), SIGCONT);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(Problems(second.err),
              std::vector<std::string>{"[error] Another copy of the game is using the data folder '" + dir.string() +
                                       "' (process " + id + "); close it first, or give this one another --data-dir"})
        << second.err;
    EXPECT_EQ(Names(dir), std::vector<std::string>{".lock"}) << "the second wrote nothing";

    GameProcess::Result r = first.Wait();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Problems(r.err).empty()) << r.err;
    const auto saved = ReadSave(dir / "Restaurant01.dat");
    ASSERT_TRUE(saved) << "the first copy saved at its end";
    // The folder held no save at the start, so the 1000 comes from the game itself and not from
    // this test.
    EXPECT_EQ(*saved, RestaurantData("Restaurant01", 1000));

    // Once it is gone (as when it crashes), the folder is free again.
    GameProcess::Result third = GameProcess::Run(Args(dir));
    EXPECT_EQ(third.exitCode, 0) << third.err;
}

TEST(DataFolderRun, SavesThatAnEarlierRunLeftUnfinishedAreRemovedAtStart) {
    TempFolder tmp("data-folder-run");
    const fs::path dir = tmp.Path() / "data";
    // 4321 differs from the 1000 that a run without a save writes, so the check at the end can
    // tell a loaded save from a fresh start.
    WriteSave(dir, 4321);
    // The ending decides: digits after ".tmp-" mark a leftover to remove, as in -4242 and -77,
    // while -x and a plain notes.txt must survive.
    for (const char* name : {"Restaurant01.dat.tmp-4242", "preferences.json.tmp-77"})
        std::ofstream(dir / name) << "half a save";
    for (const char* name : {"Restaurant01.dat.tmp-x", "notes.txt"}) std::ofstream(dir / name) << "not ours";

    GameProcess::Result r = GameProcess::Run(Args(dir));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Problems(r.err).empty()) << r.err;
    // The order is part of the check: in byte order the capital R of Restaurant01 comes before the
    // small p of preferences.
    EXPECT_EQ(Infos(r.err),
              (std::vector<std::string>{"[info] Removed '" + (dir / "Restaurant01.dat.tmp-4242").string() +
                                            "', a save that an earlier run left unfinished",
                                        "[info] Removed '" + (dir / "preferences.json.tmp-77").string() +
                                            "', a save that an earlier run left unfinished"}))
        << r.err;
    EXPECT_EQ(Names(dir),
              (std::vector<std::string>{".lock", "Restaurant01.dat", "Restaurant01.dat.tmp-x", "notes.txt"}));
    const auto saved = ReadSave(dir / "Restaurant01.dat");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Money, 4321) << "the real save was loaded and saved again";
}

// SIGXFSZ ignored while it lives, so a write past the file-size limit fails instead of ending the writer.
class IgnoredFileSizeSignal {
public:
    // signal returns the previous handler, kept for the destructor to put back. An ignored signal
    // stays ignored across exec, so a game started meanwhile inherits this too.
    IgnoredFileSizeSignal() : old_(signal(SIGXFSZ, SIG_IGN)) {}
    ~IgnoredFileSizeSignal() { signal(SIGXFSZ, old_); }

private:
    sighandler_t old_;
};

// A file-size limit of zero, inherited by the game, with the signal it raises ignored: no byte
// can be written, as on a full disk.
class NoRoomToWrite {
public:
    bool Active() const { return limit_.Active(); }

private:
    // Made in this order and undone in the other: the limit is never down while SIGXFSZ could end us.
    IgnoredFileSizeSignal ignored_;
    // RLIMIT_FSIZE caps the size a file may grow to by writing. Opening or creating an empty file
    // still works under a limit of zero.
    engine::test::ZeroResourceLimit limit_{RLIMIT_FSIZE};
};

TEST(DataFolderRun, AFolderThatCannotBeWrittenIsSaidAtStartAndTheQuitSaveFailsTheRun) {
    TempFolder tmp("data-folder-run");
    {
        // A file where the folder should be.
        const fs::path file = tmp.Path() / "file";
        std::ofstream(file) << "mine";
        // The path given as the data folder is an ordinary file, so creating the folder fails with
        // "Not a directory".
        GameProcess::Result r = GameProcess::Run(Args(file));
        EXPECT_EQ(r.exitCode, 1) << r.err;
        // Two errors for one cause: the first is the warning at start, the second the save at
        // quit, which is what makes the run exit with 1.
        EXPECT_EQ(Problems(r.err),
                  (std::vector<std::string>{
                      "[error] Progress cannot be saved: the data folder '" + file.string() +
                          "' cannot be written (cannot create folder '" + file.string() + "': Not a directory)",
                      "[error] Could not save '" + file.string() + "/Restaurant01.dat': cannot create folder '" +
                          file.string() + "': Not a directory"}));
        EXPECT_EQ(Contents(file), "mine");
    }
    {
        // A folder with a save in it that takes no byte more.
        const fs::path dir = tmp.Path() / "full";
        WriteSave(dir, 4321);
        // Kept as raw bytes, so even a rewrite with the same money but other bytes would show.
        const std::string before = Contents(dir / "Restaurant01.dat");
        // Declared outside the inner block so that the process outlives the limit. The game gets
        // its own copy of the limit when it is spawned; lifting it here straight afterwards frees
        // this process to write again and leaves the game's copy in force.
        std::optional<GameProcess> game;
        {
            NoRoomToWrite limit;
            // Checked before the start, since with no limit in force the game would save as usual
            // and the errors below would not appear.
            ASSERT_TRUE(limit.Active());
            game.emplace(Args(dir));
        }
        GameProcess::Result r = game->Wait();
        // The temporary save's name ends in the game's process id, as the expected message shows;
        // Pid() still gives it after Wait.
        const std::string pid = std::to_string(game->Pid());
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(Problems(r.err),
                  (std::vector<std::string>{"[error] Progress cannot be saved: the data folder '" + dir.string() +
                                                "' cannot be written (cannot write '" + (dir / ".lock").string() +
                                                "': File too large)",
                                            "[error] Could not save '" + (dir / "Restaurant01.dat").string() +
                                                "': cannot write '" + (dir / "Restaurant01.dat.tmp-").string() + pid +
                                                "': File too large"}));
        EXPECT_EQ(Contents(dir / "Restaurant01.dat"), before) << "the old save is untouched";
        // Creating .lock needs no byte, so it is there although its id could not be written. The
        // temporary save must be gone again after the failure.
        EXPECT_EQ(Names(dir), (std::vector<std::string>{".lock", "Restaurant01.dat"}));
    }
}

TEST(DataFolderRun, ASaveThatCannotBeReadIsLeftWhereItIsAndNotWrittenOver) {
    TempFolder tmp("data-folder-run");
    const fs::path dir = tmp.Path() / "data";
    fs::create_directories(dir);
    // A pipe stands for a save the game finds but cannot read; a save at quit would replace it.
    const fs::path save = dir / "Restaurant01.dat";
    // Opening a pipe for reading normally blocks until a writer comes, so a game that opened it
    // without looking at its type would hang until Wait killed it.
    ASSERT_EQ(mkfifo(save.c_str(), 0644), 0);
    GameProcess::Result r = GameProcess::Run(Args(dir));
    EXPECT_EQ(r.exitCode, 1) << "the progress of the run is lost";
    EXPECT_EQ(Problems(r.err),
              std::vector<std::string>{"[error] Save file '" + save.string() + "' cannot be read (cannot read '" +
                                       save.string() + "': not a regular file); it is left untouched and this "
                                       "restaurant's progress is not saved in this run"})
        << r.err;
    // A save moved over this path would have turned the pipe into a regular file, so its type
    // shows that nothing replaced it.
    EXPECT_TRUE(fs::is_fifo(save));
    EXPECT_EQ(Names(dir), (std::vector<std::string>{".lock", "Restaurant01.dat"}));
}

} // namespace
