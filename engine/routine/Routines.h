#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Component;

// Runs every started routine. The application calls Update once a frame in the routine phase
// (after the tweens). Routines are resumed in the order they were started; one started during this
// phase first resumes in the next frame's. A routine ends for good when it returns, is stopped, or
// its component is destroyed or its object hidden (even if shown again at once). When a routine
// ends, the routines waiting for it go on in the same phase.
class Routines {
public:
    static void Update();
    // Drops every routine without resuming it (tests, teardown). Not from inside a routine.
    static void Reset();
    // Routines still running.
    static size_t Count();

private:
    friend class Component;
    friend class Routine;
    friend struct Routine::promise_type;
    friend class RoutineHandle;
    using Promise = Routine::promise_type;

    struct Entry {
        Routine::Handle handle;
        uint64_t id;
    };

    static RoutineHandle Start(Component& owner, Routine routine, uint64_t parent);
    static void Stop(const Component& owner, const RoutineHandle& routine);
    static void StopAll(const Component& owner);
    static bool IsRunning(uint64_t id);

    static bool Valid(const Promise& p);
    static long IndexOf(uint64_t id);
    static bool Ready(size_t index, int64_t frame);
    static void Step(size_t index);
    static void Settle(size_t index);
    static void Kill(size_t index);
    static void Destroy(size_t index);
    static void ResumeWaiters(uint64_t id);

    struct State {
        std::vector<Entry> list; // start order
        uint64_t nextId = 0;
        int depth = 0;      // routines currently on the call stack
        bool updating = false;
        size_t passEnd = 0; // entries at or past this index began during the current pass
    };
    static State& S();
};

} // namespace engine
