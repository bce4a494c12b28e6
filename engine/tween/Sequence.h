#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenCallback.h"

namespace engine {

// A timeline of tweens, intervals and callbacks that plays as one tween. Build it before its first
// update; a tween put into it no longer runs on its own. Its own ease (Linear unless set) shapes the
// whole timeline; the tweens in it keep theirs. Callbacks run when the timeline passes them forward.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the current end of the timeline.
    Sequence Append(const Tween& tween) const;
    // At the start of the tween, interval or callback added last.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float atTime, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    // Moves everything later by `seconds`.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(TweenCallback callback) const;
    Sequence InsertCallback(float atTime, TweenCallback callback) const;

    Sequence OnComplete(TweenCallback callback) const;
    Sequence SetEase(Ease ease) const;
    Sequence SetDelay(float seconds) const;
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Sequence SetTarget(Object* target) const;
    Sequence Pause() const;
    Sequence Play() const;

private:
    friend class Tweens;
    Sequence(uint32_t slot, uint32_t gen) : Tween(slot, gen) {}
};

} // namespace engine
