#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;
struct TweenCore;

// Every running tween. The application calls Update once a frame, after the components' Update;
// tweens advance in the order they were made, so of two tweens on one object the later one shows.
// A tween never advances in the call that makes it: its first step is the next Update (even with
// duration 0, which completes there). Tweens keep running on hidden objects and stop without
// completing once their target is destroyed.
//
// Timing: a tween of duration d completes in the Update whose summed frame times reach d
// (60 updates of 1/60 s for d = 1); differences below 10 microseconds count as reached.
class Tweens {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    static void Update(float dt);
    // Drops every tween without running anything (tests, teardown).
    static void Reset();
    // With complete, each tween jumps to its end and runs its completion first.
    static void KillAll(bool complete = false);
    // The tweens whose target is `target`, and the sequences holding such a tween. Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const Object& target, bool complete = false) { return Kill(&target, complete); }
    static bool IsTweening(const Object* target);
    static bool IsTweening(const Object& target) { return IsTweening(&target); }
    // Active tweens and sequences, not counting the tweens inside sequences.
    static size_t Count();

    // Position, world or local; the one-axis kinds leave the other axes to others.
    static Tween Move(Transform& t, const Vector3& end, float duration);
    static Tween MoveX(Transform& t, float end, float duration);
    static Tween MoveY(Transform& t, float end, float duration);
    static Tween MoveZ(Transform& t, float end, float duration);
    static Tween LocalMove(Transform& t, const Vector3& end, float duration);
    static Tween LocalMoveX(Transform& t, float end, float duration);
    static Tween LocalMoveY(Transform& t, float end, float duration);
    static Tween LocalMoveZ(Transform& t, float end, float duration);

    // Moves to `end` (fixed now) in a straight line while hopping `jumps` times; each hop is a
    // parabola rising `power` above the line. The ease shapes the whole move.
    static Tween Jump(Transform& t, const Vector3& end, float power, int jumps, float duration);
    static Tween LocalJump(Transform& t, const Vector3& end, float power, int jumps, float duration);

    // Local scale.
    static Tween Scale(Transform& t, const Vector3& end, float duration);
    static Tween Scale(Transform& t, float end, float duration);
    // Shakes the local scale around where it was: `vibrato` swings that die away, the ones below
    // the start shrunk by `elasticity` (0..1); ends exactly at the start scale.
    static Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);

    // To a rotation, the short way round; Euler angles in degrees.
    static Tween Rotate(Transform& t, const Quaternion& end, float duration);
    static Tween Rotate(Transform& t, const Vector3& endEuler, float duration);
    static Tween LocalRotate(Transform& t, const Quaternion& end, float duration);
    static Tween LocalRotate(Transform& t, const Vector3& endEuler, float duration);
    // Turns by `eulerDelta` degrees about the local axes on top of the rotation it finds; with
    // Restart loops each round adds another turn (endless spins).
    static Tween LocalRotateAdd(Transform& t, const Vector3& eulerDelta, float duration);

    // From the current world position through `points` (world) in straight lines at constant speed.
    static Tween Path(Transform& t, std::vector<Vector3> points, float duration);

    // Any value through a getter and a setter; `target` is the kill-by-target key (may be null).
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                    Object* target = nullptr);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, const Vector2& end,
                    float duration, Object* target = nullptr);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& end,
                    float duration, Object* target = nullptr);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, const Color& end, float duration,
                    Object* target = nullptr);
    // Only the colour's alpha; the rest of the colour is read afresh each step.
    static Tween ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float end, float duration,
                         Object* target = nullptr);

    static Sequence CreateSequence();

private:
    friend class Tween;
    friend class Sequence;

    static TweenCore* Find(uint32_t slot, uint32_t gen);
    static TweenCore& NewCore(float duration, Object* target);
    static Tween HandleOf(const TweenCore& core);
    static void AssignTarget(TweenCore& core, Object* target);
    static void Stop(TweenCore& core, bool complete);
    static void SequenceAdd(TweenCore& seq, float at, const Tween& tween);
    static void SequenceAddCallback(TweenCore& seq, float at, TweenCallback callback);
    static void SequencePrepend(TweenCore& seq, float seconds);
};

} // namespace engine
