#pragma once
#include <cstdint>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;
struct WaitForTween;

// Handle to a tween made by Tweens. Copies refer to the same tween. Once the tween has completed
// or been killed every handle reads inactive and ignores calls. The setters return the handle, so
// they chain: Tweens::Move(t, p, 1).SetEase(Ease::Linear).OnComplete(...).
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Ends the tween; with complete it first jumps to its end and runs its completion.
    // A tween inside a sequence just leaves the sequence.
    void Kill(bool complete = false) const;

    Tween OnComplete(TweenCallback callback) const;
    Tween SetEase(Ease ease) const;
    // Delay and loops count only when set before the tween's first step (and before it goes into
    // a sequence). The start values are read when the delay is over.
    Tween SetDelay(float seconds) const;
    // Number of rounds, -1 for endless (one round inside a sequence).
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Kill-by-target key; the tween also stops silently once the target is destroyed.
    Tween SetTarget(Object* target) const;
    Tween Pause() const;
    Tween Play() const;

    // Time played after the delay, all loops together.
    float Elapsed() const;
    // One loop.
    float Duration() const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    Object* Target() const;

    // For routines: co_await tween.WaitForCompletion() (or co_await tween) goes on once the tween
    // has completed or been killed.
    WaitForTween WaitForCompletion() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class Tweens;
    Tween(uint32_t slot, uint32_t gen) : slot_(slot), gen_(gen) {}
    uint32_t slot_ = UINT32_MAX;
    uint32_t gen_ = 0;
};

} // namespace engine
