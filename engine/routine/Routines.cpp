/*
 * Keeps the started routines in one list, resumes each when its wait is over and frees its frame
 * when it ends or is stopped. Start and Update both go through Step, which runs the body and then
 * has Settle free the frame or leave it waiting. Code run by a routine may start, stop or reset
 * routines, so destroying one only empties its entry; entries are removed once no index into the
 * list is in use. Outside Update, a routine runs only up to its first wait.
 */
#include "engine/routine/Routines.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Summed frame times this close to a wait count as reaching it (0.1 s frames end a 0.3 s wait on the
// third frame although 3 * 0.1f falls just short of 0.3f).
constexpr double kTimeEpsilon = 1e-5;
} // namespace

// ---- the component's side ----

RoutineHandle Component::StartCoroutine(Routine routine) { return Routines::Start(*this, std::move(routine), 0); }

void Component::StopCoroutine(const RoutineHandle& handle) { Routines::Stop(*this, handle); }

void Component::StopAllCoroutines() { Routines::StopAll(*this); }

// ---- scheduler ----

Routines::State& Routines::S() {
    // Never destroyed: coroutine frames may hold things that must not die after the rest of the engine.
    static State* state = new State;
    return *state;
}

// The epoch is copied at start, so once the owner's epoch has moved on the routine stays ended,
// even if the owner is active again.
bool Routines::Valid(const Promise& p) {
    if (p.stopped_) return false;
    Component* owner = p.owner_.Get();
    if (!owner || owner->IsDestroying() || owner->gameObject().IsDestroying()) return false;
    return owner->HiddenEpoch() == p.epoch_;
}

long Routines::IndexOf(uint64_t id) {
    auto& list = S().list;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id) return list[i].handle ? static_cast<long>(i) : -1;
    return -1;
}

bool Routines::IsRunning(uint64_t id) {
    long i = IndexOf(id);
    return i >= 0 && Valid(S().list[static_cast<size_t>(i)].handle.promise());
}

size_t Routines::Count() {
    auto& list = S().list;
    return static_cast<size_t>(
        std::count_if(list.begin(), list.end(), [](const Entry& e) { return e.handle && Valid(e.handle.promise()); }));
}

RoutineHandle Routines::Start(Component& owner, Routine routine, uint64_t parent) {
    // From here the frame belongs to this function until it is in the list, so an early return
    // with a frame in hand has to destroy it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    GameObject& go = owner.gameObject();
    if (owner.IsDestroying() || go.IsDestroying()) {
        h.destroy();
        return {};
    }
    if (!go.ActiveInHierarchy()) {
        Log::Warning("Routine not started: the game object '" + go.Name() + "' is inactive");
        h.destroy();
        return {};
    }
    State& s = S();
    Promise& p = h.promise();
    p.id_ = ++s.nextId;
    p.parent_ = parent;
    p.owner_ = Ref<Component>(&owner);
    p.epoch_ = owner.HiddenEpoch();
    uint64_t id = p.id_;
    s.list.push_back({h, id});
    // Runs the body up to its first wait, so the handle returned below may already name an ended
    // routine.
    Step(s.list.size() - 1);
    return RoutineHandle(id);
}

void Routines::Stop(const Component& owner, const RoutineHandle& routine) {
    long i = IndexOf(routine.Id());
    if (i < 0) return;
    // A handle to another component's routine is ignored.
    if (S().list[static_cast<size_t>(i)].handle.promise().owner_.Get() != &owner) return;
    Kill(static_cast<size_t>(i));
}

void Routines::StopAll(const Component& owner) {
    auto& list = S().list;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].handle && list[i].handle.promise().owner_.Get() == &owner) Kill(i);
}

void Routines::Destroy(size_t index) {
    // Clear the entry first: the frame's locals may call back in here while they die.
    Routine::Handle h = std::exchange(S().list[index].handle, nullptr);
    if (h) h.destroy();
}

// Stops a routine and, through parent_, the nested ones it started, at any depth. The id is copied
// because p is gone once the frame is destroyed, and stopped_ is set before that so a call coming
// back for the same routine returns at once.
void Routines::Kill(size_t index) {
    auto& list = S().list;
    Routine::Handle h = list[index].handle;
    if (!h || h.promise().stopped_) return;
    Promise& p = h.promise();
    uint64_t id = p.id_;
    p.stopped_ = true;
    // A routine on the call stack is destroyed once it has suspended.
    if (!p.running_) Destroy(index);
    for (size_t j = 0; j < list.size(); ++j)
        if (list[j].handle && list[j].handle.promise().parent_ == id) Kill(j);
}

void Routines::Step(size_t index) {
    State& s = S();
    Routine::Handle h = s.list[index].handle;
    Promise& p = h.promise();
    // The old wait is cleared before resuming because the body records its next one during resume;
    // clearing afterwards would wipe it.
    p.wait_ = Routine::WaitKind::None;
    p.condition_ = nullptr;
    p.tween_ = Tween();
    p.running_ = true;
    ++s.depth;
    h.resume();
    --s.depth;
    p.running_ = false;
    Settle(index);
}

// A finished routine wakes its waiters here. One that suspended after being stopped is just freed,
// and its waiters find that out through Ready.
void Routines::Settle(size_t index) {
    Routine::Handle h = S().list[index].handle;
    if (!h) return;
    if (h.done()) {
        uint64_t id = h.promise().id_;
        Destroy(index);
        ResumeWaiters(id);
    } else if (!Valid(h.promise())) {
        Destroy(index);
    }
}

// Lets a waiter go on in the same pass as the end it waited for, even if it sits earlier in the
// list. Outside Update passEnd is 0, so the loop does nothing and the waiter goes on in a later
// update.
void Routines::ResumeWaiters(uint64_t id) {
    State& s = S();
    // Only routines that were there when this pass began; none outside the routine phase.
    for (size_t j = 0; j < s.passEnd && j < s.list.size(); ++j) {
        Routine::Handle h = s.list[j].handle;
        if (!h) continue;
        Promise& p = h.promise();
        if (p.running_ || p.wait_ != Routine::WaitKind::RoutineEnd || p.awaited_ != id) continue;
        if (!Valid(p))
            Destroy(j);
        else
            Step(j);
    }
}

bool Routines::Ready(size_t index, int64_t frame) {
    Promise& p = S().list[index].handle.promise();
    switch (p.wait_) {
    case Routine::WaitKind::None: return true;
    case Routine::WaitKind::Frame: return frame > p.since_;
    case Routine::WaitKind::Seconds:
        if (frame <= p.since_) return false;
        // Adds a frame's time once, however often the wait is tested in that frame. A 0.25 s wait
        // begun in frame 10 with 0.1 s frames reaches about 0.1, 0.2 and 0.3 in frames 11, 12 and
        // 13, and ends in frame 13.
        if (p.counted_ != frame) {
            p.counted_ = frame;
            p.waited_ += Time::DeltaTime();
        }
        return p.waited_ + kTimeEpsilon >= p.seconds_;
    case Routine::WaitKind::Until:
    case Routine::WaitKind::While: {
        if (frame <= p.since_) return false;
        // Marked running so that a condition stopping this routine cannot free the frame under it.
        p.running_ = true;
        bool value = true;
        try {
            value = p.condition_ ? p.condition_() : true;
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine ended by an exception in its wait condition: ") + e.what());
            p.stopped_ = true;
        }
        p.running_ = false;
        return p.wait_ == Routine::WaitKind::Until ? value : !value;
    }
    case Routine::WaitKind::TweenEnd: return !p.tween_.IsActive();
    case Routine::WaitKind::RoutineEnd: return !IsRunning(p.awaited_);
    }
    return true;
}

void Routines::Update() {
    State& s = S();
    // A call from inside a routine or a wait condition does nothing: the erase at the end would
    // shift indices still in use.
    if (s.updating || s.depth > 0) return;
    s.updating = true;
    // Routines started during the pass land past this mark and are first tested in the next
    // update.
    s.passEnd = s.list.size();
    int64_t frame = Time::FrameCount();
    for (size_t i = 0; i < s.passEnd; ++i) {
        Routine::Handle h = s.list[i].handle;
        if (!h || h.promise().running_) continue;
        if (!Valid(h.promise())) {
            Destroy(i);
            continue;
        }
        bool ready = Ready(i, frame);
        h = s.list[i].handle;
        if (!h) continue;
        // The condition may have thrown, stopped this routine or ended its owner, so validity is
        // tested again before the result of Ready counts.
        if (!Valid(h.promise())) {
            Destroy(i);
            continue;
        }
        if (ready) Step(i);
    }
    s.passEnd = 0;
    s.updating = false;
    std::erase_if(s.list, [](const Entry& e) { return !e.handle; });
}

void Routines::Reset() {
    State& s = S();
    for (size_t i = 0; i < s.list.size(); ++i) {
        Routine::Handle h = s.list[i].handle;
        if (!h) continue;
        h.promise().stopped_ = true;
        if (!h.promise().running_) Destroy(i);
    }
    // A routine on the call stack or an update in progress still holds an index, so then the
    // emptied entries stay until an update removes them.
    if (s.depth == 0 && !s.updating) s.list.clear();
}

} // namespace engine
