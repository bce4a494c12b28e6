#pragma once

namespace engine {

// One copy of the game per persistent data folder, so that two never write over each other's
// saves: an exclusive lock on "<folder>/.lock", held until the process ends. The system drops it
// when the process dies, however it dies, so a crash never leaves the folder locked.
class DataFolderLock {
public:
    enum class Outcome {
        Held,       // this process has the folder; what an earlier run left half-written is gone
        InUse,      // another running copy has it: this one must not run on it
        Unwritable, // nothing can be saved in it: the game runs, saving nothing
        Unlocked,   // the file system cannot lock: the game runs, unguarded
    };

    // Creates the folder if needed, locks it and writes this process's id into the lock file.
    // Once held, removes the temporary files ("<name>.tmp-<pid>") that a run which ended in the
    // middle of a save left behind. Every outcome but Held logs one line saying what it means.
    static Outcome Acquire();
    // Gives the lock up (the game keeps it for its life; tests let it go).
    static void Release();

    static constexpr const char* kFileName = ".lock";
};

} // namespace engine
