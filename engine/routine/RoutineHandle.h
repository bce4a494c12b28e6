#pragma once
#include <cstdint>

namespace engine {

// Names one started routine, for stopping it, waiting for it or asking whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // False once it has ended, was stopped, or its owner was hidden or destroyed;
    // also for a routine that could not start.
    bool IsRunning() const;
    uint64_t Id() const { return id_; }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class Routines;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

} // namespace engine
