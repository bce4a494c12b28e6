/*
 * Keeps all tweens in a pool of reusable cores and moves them forward once per Update. Update adds
 * the frame time to each top-level core, Evaluate turns that clock into a loop number and a
 * progress, and ShowLoop passes the eased progress to the core's drive or, for a sequence, to
 * ShowTimeline, which evaluates the nested tweens in turn. Ending a tween only marks it and bumps
 * its generation; Compact later recycles the slot. Callbacks may kill or create tweens at almost
 * every step, so the code checks the state again after running them.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace {

using Stage = TweenCore::Stage;
using State = TweenCore::State;

// Summed frame times this close to a duration count as reaching it, so 0.1 s steps end a 0.3 s tween
// on the third step although 3 * 0.1f falls just short of 0.3f.
constexpr double kTimeEpsilon = 1e-5;
// A frame never replays more loops than this (degenerate tiny durations).
constexpr int64_t kMaxLoopsPerStep = 64;

// Cores are held by pointer so that a TweenCore& stays valid when a callback makes new tweens and
// the pool grows.
struct Store {
    std::vector<std::unique_ptr<TweenCore>> pool; // slots; a core is reused once its tween has ended
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> order;       // top-level tweens in the order they were made
    std::vector<uint32_t> pendingFree; // ended during this update; freed when it is over
    bool updating = false;
};

Store& S() {
    // Never destroyed: tween callbacks may hold things that must not die after the rest of the engine.
    static Store* store = new Store;
    return *store;
}

// Returns the core whatever its state, so callers check state and parent themselves. kNone lies
// past the end of the pool and gives null.
TweenCore* CoreAt(uint32_t slot) {
    auto& pool = S().pool;
    return slot < pool.size() ? pool[slot].get() : nullptr;
}

// This form gives exactly a at v = 0 and b at v = 1, without the rounding of a + (b - a) * v. With
// an overshooting ease v may leave 0..1, and the result then goes past a or b. Mix(2, 6, 0.25) is
// 1.5 + 1.5 = 3.
Vector3 Mix(const Vector3& a, const Vector3& b, float v) { return a * (1.0f - v) + b * v; }
Vector2 Mix(const Vector2& a, const Vector2& b, float v) { return a * (1.0f - v) + b * v; }
float Mix(float a, float b, float v) { return a * (1.0f - v) + b * v; }
Color Mix(const Color& a, const Color& b, float v) {
    return {Mix(a.r, b.r, v), Mix(a.g, b.g, v), Mix(a.b, b.b, v), Mix(a.a, b.a, v)};
}

// hasTarget tells a tween that never had a target from one whose target has died, as both have an
// empty reference. The two IsDestroying checks also stop tweens whose object or component is on
// its way out but can still be reached.
bool TargetGone(const TweenCore& c) {
    if (!c.hasTarget) return false;
    if (!c.target) return true;
    if (GameObject* go = c.targetObject.Get(); go && go->IsDestroying()) return true;
    if (Component* comp = c.targetComponent.Get(); comp && comp->IsDestroying()) return true;
    return false;
}

// Looks through nested sequences too. The parent check skips a slot that has since been reused for
// some other tween.
bool HoldsTarget(const TweenCore& c, const Object* target) {
    if (c.hasTarget && c.target.Get() == target) return true;
    if (!c.isSequence) return false;
    for (const auto& item : c.items) {
        TweenCore* child = item.slot != TweenCore::kNone ? CoreAt(item.slot) : nullptr;
        if (child && child->state == State::Active && child->parent == c.slot && HoldsTarget(*child, target))
            return true;
    }
    return false;
}

// Time the tween takes up in a timeline: delay 0.5, duration 2 and 3 loops give 6.5. Endless loops
// count as one.
double FullLength(const TweenCore& c) { return c.delay + double(c.duration) * std::max(1, c.loops); }

void ShowTimeline(TweenCore& seq, double s);
void RewindTimeline(TweenCore& seq);

// Shows progress p (0..1) of loop k.
void ShowLoop(TweenCore& c, int64_t k, double p) {
    // Odd Yoyo loops mirror the progress before easing, so the way back retraces the same curve:
    // 0.25 into loop 1 shows what 0.75 showed in loop 0.
    if (c.loopType == LoopType::Yoyo && (k & 1)) p = 1.0 - p;
    float v = ApplyEase(c.ease, static_cast<float>(p));
    if (c.isSequence)
        ShowTimeline(c, double(v) * c.duration);
    else if (c.drive)
        c.drive(Stage::Apply, v);
}

void RestartLoop(TweenCore& c) {
    if (c.isSequence)
        RewindTimeline(c);
    else if (c.drive)
        c.drive(Stage::Restart, 0);
}

// Shows the tween at time e of its own clock (delay included). True once it has run all its loops.
bool Evaluate(TweenCore& c, double e) {
    // The tolerance lets summed frame times that fall just short of the delay count as having
    // passed it.
    if (e + kTimeEpsilon < c.delay) {
        // Only a sequence winds a started child back before its delay: show its start.
        if (c.started) {
            c.loop = 0;
            ShowLoop(c, 0, 0.0);
        }
        return false;
    }
    // Start values are read here, on the first evaluation past the delay, so a tween begins from
    // wherever its target is by then. From now on delay, loops and the timeline are fixed.
    if (!c.started) {
        c.started = true;
        c.locked = true;
        if (!c.isSequence && c.drive) c.drive(Stage::Begin, 0);
        // Reading the start value may run a caller's getter, which can kill this tween.
        if (c.state != State::Active) return false;
    }
    double t = std::max(0.0, e - c.delay);
    bool finished = false;
    int64_t k = 0;
    double p = 1.0;
    // Handled apart to avoid dividing by zero: a finite tween goes straight to the end of its last
    // loop, while an endless one stays in loop 0 and never finishes by itself.
    if (c.duration <= 0) {
        finished = c.loops >= 0;
        k = finished ? c.loops - 1 : 0;
    } else if (c.loops >= 0 && t + kTimeEpsilon >= double(c.duration) * c.loops) {
        finished = true;
        // p keeps its 1.0, so the last loop is shown exactly at its end, however far the clock has
        // run past it.
        k = c.loops - 1;
    } else {
        // With duration 2 and t = 5, k is 2 and p is (5 - 4) / 2 = 0.5. When the tolerance lifts t
        // over a loop boundary, t - k * duration is slightly negative, and the clamp makes it 0.
        k = static_cast<int64_t>(std::floor((t + kTimeEpsilon) / c.duration));
        p = std::clamp((t - double(k) * c.duration) / c.duration, 0.0, 1.0);
    }
    // Jumping from loop 0 to 1000 sets loop to 936, so only the last 64 loops are replayed.
    if (k - c.loop > kMaxLoopsPerStep) c.loop = k - kMaxLoopsPerStep;
    while (c.loop < k) {
        // Finish the loop just left so relative kinds and sequence callbacks see its end.
        ShowLoop(c, c.loop, 1.0);
        if (c.state != State::Active) return false;
        // Yoyo needs no restart, since its next loop begins where this one ended.
        if (c.loopType == LoopType::Restart) RestartLoop(c);
        if (c.state != State::Active) return false;
        ++c.loop;
    }
    // Happens when an enclosing sequence plays backwards and this tween returns to an earlier
    // loop.
    if (c.loop > k) c.loop = k;
    ShowLoop(c, k, p);
    // A tween killed while being shown reports false, so the caller does not complete it again.
    return finished && c.state == State::Active;
}

// Moves the timeline from shownAt to s and brings each item to its own local time. Forward steps
// go through the items in the order they were added and backward steps in reverse, so that where
// several tweens touch one object, the undoing mirrors the doing.
void ShowTimeline(TweenCore& seq, double s) {
    bool atEnd = s >= seq.duration;
    bool forward = s >= seq.shownAt;
    double last = seq.shownAt;
    seq.shownAt = s;
    size_t n = seq.items.size();
    for (size_t idx = 0; idx < n; ++idx) {
        size_t i = forward ? idx : n - 1 - idx;
        if (seq.items[i].callback) {
            float at = seq.items[i].at;
            // The range excludes `last` and includes s, so a callback lying exactly on a step runs
            // once. shownAt starts at -1, which lets a callback at 0 run on the first step.
            if (forward && last < at && at <= s) {
                // A copy is called because the callback may kill this sequence, and a kill outside
                // Update clears the items at once, including the function still running.
                auto callback = seq.items[i].callback;
                callback();
                if (seq.state != State::Active) return;
            }
            continue;
        }
        float at = seq.items[i].at;
        TweenCore* child = CoreAt(seq.items[i].slot);
        // A child that was killed or lost its target is passed over, and the rest of the timeline
        // plays on.
        if (!child || child->state != State::Active || child->parent != seq.slot || TargetGone(*child)) continue;
        double raw = s - at;
        // Evaluating a child before its time would capture its start values too early. A child
        // already started is let through and clamped to 0, which puts it back at its start when
        // playing backwards.
        if (raw < 0 && !child->started) continue;
        double full = FullLength(*child);
        // At the end each child gets its full length directly, because the float duration of the
        // sequence may be a rounding step short of the child's double length.
        double local = atEnd ? full : std::clamp(raw, 0.0, full);
        // A child resting at its start or end is not written again; otherwise it would keep
        // overwriting a later tween of the same object.
        if (local == child->childTime) continue;
        // True only on the step that crosses the end, so onComplete runs once per forward pass.
        bool reachesEnd = local >= full && child->childTime < full;
        child->childTime = local;
        // The result is ignored: a finished child stays active, as a further loop of the sequence
        // may show it again. It ends together with the sequence.
        Evaluate(*child, local);
        if (seq.state != State::Active) return;
        if (reachesEnd && forward && child->state == State::Active && child->onComplete) {
            // Copied, not moved out as in Complete, because the next loop needs it again.
            auto callback = child->onComplete;
            callback();
            if (seq.state != State::Active) return;
        }
    }
}

// Puts the started children back at their beginning for a new Restart loop. They stay started, so
// their start values are not read again and each loop runs over the same ground.
void RewindTimeline(TweenCore& seq) {
    // Latest first, so the earliest tween of an object leaves it at its start.
    for (size_t i = seq.items.size(); i-- > 0;) {
        if (seq.items[i].callback) continue;
        TweenCore* child = CoreAt(seq.items[i].slot);
        if (!child || child->state != State::Active || child->parent != seq.slot || !child->started) continue;
        if (TargetGone(*child)) continue;
        // -1 differs from every real local time, so the next step evaluates the child even at
        // local time 0.
        child->childTime = -1;
        child->loop = 0;
        if (child->isSequence)
            RewindTimeline(*child);
        else
            ShowLoop(*child, 0, 0.0);
        if (seq.state != State::Active) return;
    }
    // Back before 0, so callbacks at time 0 run again in the new loop.
    seq.shownAt = -1;
}

// Ends a tween without running anything; a sequence takes its tweens with it.
void Finish(TweenCore& c) {
    // Ending twice would put the slot in pendingFree twice and later hand it to two tweens.
    if (c.state != State::Active) return;
    // Done, not Free: the slot is not given out again until Compact, as callers further up may
    // still be using this core. The new generation makes existing handles inactive right away.
    c.state = State::Done;
    ++c.gen;
    S().pendingFree.push_back(c.slot);
    if (!c.isSequence) return;
    for (auto& item : c.items) {
        TweenCore* child = item.slot != TweenCore::kNone ? CoreAt(item.slot) : nullptr;
        if (child && child->parent == c.slot) Finish(*child);
    }
}

// The tween is ended before its callback runs, so the callback sees it as inactive and can kill by
// target or start a follow-up without completing this one again.
void Complete(TweenCore& c) {
    auto callback = std::move(c.onComplete);
    c.onComplete = nullptr;
    Finish(c);
    if (callback) callback();
}

void CompleteNow(TweenCore& c) {
    if (c.state != State::Active) return;
    // With the target gone there is nothing to show, so the tween ends without its callback.
    if (TargetGone(c)) {
        Finish(c);
        return;
    }
    // An endless tween in its third round (loop = 2) gets loops = 3 and so ends with that round.
    if (c.loops < 0) c.loops = static_cast<int>(c.loop + 1); // endless: the end of this round
    double end = c.delay + double(c.duration) * c.loops;
    c.elapsed = std::max(c.elapsed, end);
    // Goes through the normal evaluation, so a tween that never started still reads its start
    // values, and loops in between are shown (up to the cap) before the end.
    Evaluate(c, c.elapsed + kTimeEpsilon);
    if (c.state == State::Active) Complete(c);
}

// Must not run while Update walks the order list, since it shortens that list and clears cores.
// Clearing a core also destroys whatever its drive and callbacks captured. The generation is
// carried over so that old handles cannot match the slot's next tween.
void Compact() {
    Store& s = S();
    for (uint32_t slot : s.pendingFree) {
        TweenCore& c = *s.pool[slot];
        uint32_t gen = c.gen;
        c = TweenCore{};
        c.slot = slot;
        c.gen = gen;
        s.freeSlots.push_back(slot);
    }
    s.pendingFree.clear();
    // Also drops tweens that have moved into a sequence, which from then on drives them. Freed
    // slots have to leave in the same pass, or a reused slot would be listed twice.
    std::erase_if(s.order, [&](uint32_t slot) {
        const TweenCore& c = *s.pool[slot];
        return c.state != State::Active || c.parent != TweenCore::kNone;
    });
}

} // namespace

// ---- lifetime ----

TweenCore* Tweens::Find(uint32_t slot, uint32_t gen) {
    // The one check behind every handle: a reused slot fails on the generation, an ended tween on
    // the state.
    TweenCore* c = CoreAt(slot);
    return c && c->gen == gen && c->state == State::Active ? c : nullptr;
}

// Takes the most recently freed slot, or grows the pool. A negative duration becomes 0, which
// completes on the first step after the delay. The tween starts out top-level; SequenceAdd may
// take it over later.
TweenCore& Tweens::NewCore(float duration, Object* target) {
    Store& s = S();
    uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(s.pool.size());
        s.pool.push_back(std::make_unique<TweenCore>());
        s.pool.back()->slot = slot;
    }
    TweenCore& c = *s.pool[slot];
    c.state = State::Active;
    c.duration = std::max(0.0f, duration);
    c.ease = kDefaultEase;
    AssignTarget(c, target);
    s.order.push_back(slot);
    return c;
}

Tween Tweens::HandleOf(const TweenCore& core) { return Tween(core.slot, core.gen); }

// Besides the target itself it remembers the owning GameObject, and for a component other than a
// Transform the component too, so TargetGone can notice either being destroyed.
void Tweens::AssignTarget(TweenCore& c, Object* target) {
    c.hasTarget = target != nullptr;
    c.target = Ref<Object>(target);
    c.targetObject.Reset();
    c.targetComponent.Reset();
    if (!target) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        c.targetObject = Ref<GameObject>(go);
    } else if (auto* tr = dynamic_cast<Transform*>(target)) {
        c.targetObject = Ref<GameObject>(&tr->gameObject());
    } else if (auto* comp = dynamic_cast<Component*>(target)) {
        c.targetComponent = Ref<Component>(comp);
        c.targetObject = Ref<GameObject>(&comp->gameObject());
    }
}

// A child in a sequence is never completed here, even when asked, because its time and completion
// belong to the timeline.
void Tweens::Stop(TweenCore& c, bool complete) {
    if (complete && c.parent == TweenCore::kNone)
        CompleteNow(c);
    else
        Finish(c);
}

void Tweens::Update(float dt) {
    Store& s = S();
    // A call from inside a callback is ignored; stepping here again would advance tweens twice in
    // one frame.
    if (s.updating) return;
    // A callback that throws must not leave the manager thinking it is still updating.
    struct Updating {
        bool& flag;
        explicit Updating(bool& f) : flag(f) { flag = true; }
        ~Updating() { flag = false; }
    } updating(s.updating);
    // Tweens made from here on (in callbacks) take their first step next time.
    size_t n = s.order.size();
    for (size_t i = 0; i < n && i < s.order.size(); ++i) {
        TweenCore& c = *s.pool[s.order[i]];
        // Nested tweens are stepped by their sequence. One may still be listed here until the next
        // Compact.
        if (c.state != State::Active || c.parent != TweenCore::kNone) continue;
        if (TargetGone(c)) {
            Finish(c);
            continue;
        }
        if (!c.playing) continue;
        c.elapsed += dt;
        if (Evaluate(c, c.elapsed)) Complete(c);
    }
    s.updating = false;
    Compact();
}

void Tweens::Reset() {
    Store& s = S();
    // Outside an update no callback is run: each core is cleared, and its generation raised so
    // that handles to it go inactive.
    if (s.updating) {
        // From a callback: the running update still walks the cores, so only end the tweens.
        KillAll(false);
        return;
    }
    s.order.clear();
    s.pendingFree.clear();
    s.freeSlots.clear();
    // Walks backwards so that slot 0 ends up last in freeSlots and is handed out first.
    for (size_t i = s.pool.size(); i-- > 0;) {
        TweenCore& c = *s.pool[i];
        uint32_t gen = c.gen + 1;
        c = TweenCore{};
        c.slot = static_cast<uint32_t>(i);
        c.gen = gen;
        s.freeSlots.push_back(static_cast<uint32_t>(i));
    }
}

void Tweens::KillAll(bool complete) {
    Store& s = S();
    size_t n = s.order.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore& c = *s.pool[s.order[i]];
        if (c.state != State::Active || c.parent != TweenCore::kNone) continue;
        Stop(c, complete);
    }
    // During an update the cores are left for Update to free when its walk is over.
    if (!s.updating) Compact();
}

// A sequence ends as a whole if a tween inside it holds the target, and counts as one in the
// result. A null target matches nothing, so tweens without a target are not hit by accident.
int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    Store& s = S();
    int killed = 0;
    size_t n = s.order.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore& c = *s.pool[s.order[i]];
        if (c.state != State::Active || c.parent != TweenCore::kNone || !HoldsTarget(c, target)) continue;
        Stop(c, complete);
        ++killed;
    }
    if (!s.updating) Compact();
    return killed;
}

// Paused and delayed tweens count as well.
bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    Store& s = S();
    for (uint32_t slot : s.order) {
        const TweenCore& c = *s.pool[slot];
        if (c.state == State::Active && c.parent == TweenCore::kNone && HoldsTarget(c, target)) return true;
    }
    return false;
}

// The order list may still hold ended or nested tweens until the next Compact, so its size would
// be too high.
size_t Tweens::Count() {
    Store& s = S();
    return static_cast<size_t>(std::count_if(s.order.begin(), s.order.end(), [&](uint32_t slot) {
        const TweenCore& c = *s.pool[slot];
        return c.state == State::Active && c.parent == TweenCore::kNone;
    }));
}

// ---- sequences ----

Sequence Tweens::CreateSequence() {
    // Starts with no length and grows as items are added. The ease is Linear because it bends the
    // timeline's time itself, which would shift every item in it.
    TweenCore& c = NewCore(0, nullptr);
    c.isSequence = true;
    c.ease = Ease::Linear;
    return Sequence(c.slot, c.gen);
}

void Tweens::SequenceAdd(TweenCore& seq, float at, const Tween& tween) {
    TweenCore* child = Find(tween.slot_, tween.gen_);
    if (seq.locked) {
        Log::Warning("Sequence already running: nothing can be added to it");
        return;
    }
    // A started tween has already read its start values and run part of its time, so it can no
    // longer be placed on a timeline.
    if (!child || child == &seq || child->parent != TweenCore::kNone || child->started) {
        Log::Warning("Only a tween that has not started and is in no sequence can be added to a sequence");
        return;
    }
    // Setting the parent is what takes the tween away from Update.
    child->parent = seq.slot;
    if (child->loops < 0) child->loops = 1; // an endless round would never let the sequence end
    at = std::max(0.0f, at);
    seq.items.push_back({at, child->slot, nullptr});
    seq.lastStart = at;
    // A tween at 1 with delay 0.5 and duration 2 ends at 3.5, so a sequence of 3 s grows to 3.5 s,
    // while one of 5 s stays as it is.
    seq.duration = std::max(seq.duration, static_cast<float>(at + FullLength(*child)));
}

void Tweens::SequenceAddCallback(TweenCore& seq, float at, TweenCallback callback) {
    if (seq.locked) {
        Log::Warning("Sequence already running: nothing can be added to it");
        return;
    }
    at = std::max(0.0f, at);
    seq.items.push_back({at, TweenCore::kNone, std::move(callback)});
    seq.lastStart = at;
    // A callback past the end lengthens the sequence; otherwise the timeline would never reach it.
    seq.duration = std::max(seq.duration, at);
}

void Tweens::SequencePrepend(TweenCore& seq, float seconds) {
    if (seq.locked) {
        Log::Warning("Sequence already running: nothing can be added to it");
        return;
    }
    seconds = std::max(0.0f, seconds);
    for (auto& item : seq.items) item.at += seconds;
    // Moves along with the items, so a later Join still lines up with the item added last.
    seq.lastStart += seconds;
    seq.duration += seconds;
}

// ---- kinds ----

namespace {

using Drive = TweenCore::Drive;

// axis -1 moves all three; otherwise only that component of the position changes.
Drive PositionDrive(Transform& t, const Vector3& end, bool local, int axis) {
    // The drive keeps its own start value, filled in at Begin, and a Ref, so it does nothing once
    // the transform is gone. Restart is ignored because each loop reuses the same start.
    return [ref = Ref<Transform>(&t), end, local, axis, start = Vector3(0)](Stage stage, float v) mutable {
        Transform* tr = ref.Get();
        if (!tr) return;
        if (stage == Stage::Begin) {
            start = local ? tr->LocalPosition() : tr->Position();
            return;
        }
        if (stage != Stage::Apply) return;
        Vector3 p = Mix(start, end, v);
        if (axis >= 0) {
            // The other two components are read anew on each step, so MoveX and MoveY can run on
            // one transform together.
            Vector3 current = local ? tr->LocalPosition() : tr->Position();
            current[axis] = p[axis];
            p = current;
        }
        if (local)
            tr->SetLocalPosition(p);
        else
            tr->SetPosition(p);
    };
}

Drive JumpDrive(Transform& t, const Vector3& end, float power, int jumps, bool local) {
    jumps = std::max(1, jumps);
    return [ref = Ref<Transform>(&t), end, power, jumps, local, start = Vector3(0)](Stage stage, float v) mutable {
        Transform* tr = ref.Get();
        if (!tr) return;
        if (stage == Stage::Begin) {
            start = local ? tr->LocalPosition() : tr->Position();
            return;
        }
        if (stage != Stage::Apply) return;
        Vector3 p = Mix(start, end, v);
        // The arc is left out at both ends, so the jump lands exactly on its end point, and also
        // where an ease overshoots.
        if (v > 0.0f && v < 1.0f) {
            // u is the progress within the current hop: with 2 jumps, v = 0.25 gives u = 0.5 and a
            // height of power * 4 * 0.5 * 0.5 = power.
            float u = v * static_cast<float>(jumps);
            u -= std::floor(u);
            p.y += power * 4.0f * u * (1.0f - u); // peaks at `power` halfway through each hop
        }
        if (local)
            tr->SetLocalPosition(p);
        else
            tr->SetPosition(p);
    };
}

Drive ScaleDrive(Transform& t, const Vector3& end) {
    return [ref = Ref<Transform>(&t), end, start = Vector3(1)](Stage stage, float v) mutable {
        Transform* tr = ref.Get();
        if (!tr) return;
        if (stage == Stage::Begin)
            start = tr->LocalScale();
        else if (stage == Stage::Apply)
            tr->SetLocalScale(Mix(start, end, v));
    };
}

// The scale swings around its start value in `vibrato` half waves that shrink to nothing.
// Elasticity scales the swings against the punch direction: 0 removes them, 1 keeps them full.
Drive PunchDrive(Transform& t, const Vector3& punch, int vibrato, float elasticity) {
    float swings = static_cast<float>(std::max(1, vibrato));
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return [ref = Ref<Transform>(&t), punch, swings, elasticity, start = Vector3(1)](Stage stage, float v) mutable {
        Transform* tr = ref.Get();
        if (!tr) return;
        if (stage == Stage::Begin) {
            start = tr->LocalScale();
            return;
        }
        if (stage != Stage::Apply) return;
        // Written directly so the scale returns exactly to its start, without what sin() leaves
        // over from rounding.
        if (v <= 0.0f || v >= 1.0f) {
            tr->SetLocalScale(start);
            return;
        }
        // With 2 swings, elasticity 0.5 and v = 0.75 the sine is -1, halved to -0.5 and faded by
        // 0.25, so the scale is start - 0.125 * punch.
        float wave = std::sin(3.14159265f * swings * v);
        if (wave < 0.0f) wave *= elasticity;
        tr->SetLocalScale(start + punch * (wave * (1.0f - v)));
    };
}

Drive RotationDrive(Transform& t, const Quaternion& end, bool local) {
    return [ref = Ref<Transform>(&t), end, local, start = Math::Identity()](Stage stage, float v) mutable {
        Transform* tr = ref.Get();
        if (!tr) return;
        if (stage == Stage::Begin) {
            start = local ? tr->LocalRotation() : tr->Rotation();
            return;
        }
        if (stage != Stage::Apply) return;
        // The ends are used as they are, so the final rotation is exact. This also means an
        // overshooting ease stops at the end rotation instead of turning past it.
        Quaternion q = v >= 1.0f ? end : (v <= 0.0f ? start : glm::normalize(glm::slerp(start, end, v)));
        if (local)
            tr->SetLocalRotation(q);
        else
            tr->SetRotation(q);
    };
}

Drive RotateAddDrive(Transform& t, const Vector3& delta) {
    // Adds each step's share to whatever the rotation is now, so two such tweens on one object
    // add up instead of the later one overwriting the earlier.
    return [ref = Ref<Transform>(&t), delta, applied = 0.0f](Stage stage, float v) mutable {
        Transform* tr = ref.Get();
        if (!tr) return;
        if (stage == Stage::Apply) {
            // Going from v = 0.25 to 0.5 turns by a quarter of delta. When v falls, as on the way
            // back of a Yoyo, the share is negative and undoes the turn.
            tr->SetLocalRotation(glm::normalize(tr->LocalRotation() * Math::Euler(delta * (v - applied))));
            applied = v;
        } else {
            applied = 0.0f; // the start, and each new round, turns on from where the rotation is
        }
    };
}

// Moves along straight segments at a speed that depends only on the ease, not on how far apart the
// points are. The path begins at the position read at Begin, with `points` following it.
Drive PathDrive(Transform& t, std::vector<Vector3> points) {
    struct PathState {
        std::vector<Vector3> via;
        std::vector<float> along; // distance from the start to each point
    };
    return [ref = Ref<Transform>(&t), points = std::move(points), path = PathState{}](Stage stage, float v) mutable {
        Transform* tr = ref.Get();
        if (!tr) return;
        if (stage == Stage::Begin) {
            path.via.clear();
            path.via.push_back(tr->Position());
            path.via.insert(path.via.end(), points.begin(), points.end());
            path.along.assign(1, 0.0f);
            for (size_t i = 1; i < path.via.size(); ++i)
                path.along.push_back(path.along.back() + glm::length(path.via[i] - path.via[i - 1]));
            return;
        }
        if (stage != Stage::Apply || path.via.empty()) return;
        float total = path.along.back();
        // A zero total means there are no points or all of them coincide; stopping here also
        // avoids a search without a usable segment.
        if (v >= 1.0f || total <= 0.0f) {
            tr->SetPosition(path.via.back());
            return;
        }
        if (v <= 0.0f) {
            tr->SetPosition(path.via.front());
            return;
        }
        float d = v * total;
        // Finds the first point beyond d. With points at distances 0, 3 and 7 and v = 0.5, d is
        // 3.5, i is 2 and f is 0.5 / 4 = 0.125 of the second segment.
        size_t i = static_cast<size_t>(std::upper_bound(path.along.begin(), path.along.end(), d) - path.along.begin());
        i = std::clamp<size_t>(i, 1, path.via.size() - 1);
        float length = path.along[i] - path.along[i - 1];
        float f = length > 0.0f ? (d - path.along[i - 1]) / length : 1.0f;
        tr->SetPosition(Mix(path.via[i - 1], path.via[i], f));
    };
}

// Without a getter the value starts from T{}; without a setter the tween just lets its time pass.
template <class T>
Drive ValueDrive(std::function<T()> get, std::function<void(T)> set, T end) {
    return [get = std::move(get), set = std::move(set), end, start = T{}](Stage stage, float v) mutable {
        if (stage == Stage::Begin) {
            if (get) start = get();
        } else if (stage == Stage::Apply) {
            if (set) set(Mix(start, end, v));
        }
    };
}

Drive AlphaDrive(std::function<Color()> get, std::function<void(Color)> set, float end) {
    return [get = std::move(get), set = std::move(set), end, start = 0.0f](Stage stage, float v) mutable {
        if (!get || !set) return;
        if (stage == Stage::Begin) {
            start = get().a;
        } else if (stage == Stage::Apply) {
            // The colour is read again on each step and only its alpha replaced, so changes made
            // elsewhere to red, green and blue survive.
            Color c = get();
            c.a = Mix(start, end, v);
            set(c);
        }
    };
}

// The other two components stay 0 and are not used, as PositionDrive takes only the chosen axis
// from the mix.
Vector3 OnAxis(int axis, float value) {
    Vector3 v(0);
    v[axis] = value;
    return v;
}

} // namespace

// Expands to several statements ending in a return, so it has to be the whole body of a function.
// The end value is fixed when the tween is made, the start value only at Begin.
#define ENGINE_TWEEN(target, duration, driveExpr)          \
    TweenCore& c = NewCore(duration, target);              \
    c.drive = driveExpr;                                   \
    return HandleOf(c)

Tween Tweens::Move(Transform& t, const Vector3& end, float d) { ENGINE_TWEEN(&t, d, PositionDrive(t, end, false, -1)); }
Tween Tweens::MoveX(Transform& t, float end, float d) { ENGINE_TWEEN(&t, d, PositionDrive(t, OnAxis(0, end), false, 0)); }
Tween Tweens::MoveY(Transform& t, float end, float d) { ENGINE_TWEEN(&t, d, PositionDrive(t, OnAxis(1, end), false, 1)); }
Tween Tweens::MoveZ(Transform& t, float end, float d) { ENGINE_TWEEN(&t, d, PositionDrive(t, OnAxis(2, end), false, 2)); }
Tween Tweens::LocalMove(Transform& t, const Vector3& end, float d) { ENGINE_TWEEN(&t, d, PositionDrive(t, end, true, -1)); }
Tween Tweens::LocalMoveX(Transform& t, float end, float d) { ENGINE_TWEEN(&t, d, PositionDrive(t, OnAxis(0, end), true, 0)); }
Tween Tweens::LocalMoveY(Transform& t, float end, float d) { ENGINE_TWEEN(&t, d, PositionDrive(t, OnAxis(1, end), true, 1)); }
Tween Tweens::LocalMoveZ(Transform& t, float end, float d) { ENGINE_TWEEN(&t, d, PositionDrive(t, OnAxis(2, end), true, 2)); }

Tween Tweens::Jump(Transform& t, const Vector3& end, float power, int jumps, float d) {
    ENGINE_TWEEN(&t, d, JumpDrive(t, end, power, jumps, false));
}
Tween Tweens::LocalJump(Transform& t, const Vector3& end, float power, int jumps, float d) {
    ENGINE_TWEEN(&t, d, JumpDrive(t, end, power, jumps, true));
}

Tween Tweens::Scale(Transform& t, const Vector3& end, float d) { ENGINE_TWEEN(&t, d, ScaleDrive(t, end)); }
Tween Tweens::Scale(Transform& t, float end, float d) { ENGINE_TWEEN(&t, d, ScaleDrive(t, Vector3(end))); }
Tween Tweens::PunchScale(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    ENGINE_TWEEN(&t, d, PunchDrive(t, punch, vibrato, elasticity));
}

Tween Tweens::Rotate(Transform& t, const Quaternion& end, float d) { ENGINE_TWEEN(&t, d, RotationDrive(t, end, false)); }
// The angles become a quaternion at once, which cannot hold extra full turns; LocalRotateAdd works
// in steps and can go round more than once.
Tween Tweens::Rotate(Transform& t, const Vector3& endEuler, float d) {
    ENGINE_TWEEN(&t, d, RotationDrive(t, Math::Euler(endEuler), false));
}
Tween Tweens::LocalRotate(Transform& t, const Quaternion& end, float d) { ENGINE_TWEEN(&t, d, RotationDrive(t, end, true)); }
Tween Tweens::LocalRotate(Transform& t, const Vector3& endEuler, float d) {
    ENGINE_TWEEN(&t, d, RotationDrive(t, Math::Euler(endEuler), true));
}
Tween Tweens::LocalRotateAdd(Transform& t, const Vector3& eulerDelta, float d) {
    ENGINE_TWEEN(&t, d, RotateAddDrive(t, eulerDelta));
}

Tween Tweens::Path(Transform& t, std::vector<Vector3> points, float d) {
    ENGINE_TWEEN(&t, d, PathDrive(t, std::move(points)));
}

// The target here is only the key for killing and for stopping when it is destroyed; the value
// itself goes through get and set.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float d, Object* target) {
    ENGINE_TWEEN(target, d, ValueDrive<float>(std::move(get), std::move(set), end));
}
Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, const Vector2& end, float d,
                 Object* target) {
    ENGINE_TWEEN(target, d, ValueDrive<Vector2>(std::move(get), std::move(set), end));
}
Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& end, float d,
                 Object* target) {
    ENGINE_TWEEN(target, d, ValueDrive<Vector3>(std::move(get), std::move(set), end));
}
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, const Color& end, float d,
                 Object* target) {
    ENGINE_TWEEN(target, d, ValueDrive<Color>(std::move(get), std::move(set), end));
}
Tween Tweens::ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float end, float d,
                      Object* target) {
    ENGINE_TWEEN(target, d, AlphaDrive(std::move(get), std::move(set), end));
}

#undef ENGINE_TWEEN

} // namespace engine
