/*
 * Turns the chained building calls into edits of the sequence's TweenCore. Each call looks the
 * core up by slot and generation, does nothing if the sequence has ended, and returns the same
 * handle. Append places at `duration`, the current end, and Join at `lastStart`, where the latest
 * item begins: after appending A (2 s) and joining B (3 s), both start at 0 and the next Append
 * starts at 3.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"

#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweens.h"

namespace engine {

Sequence Sequence::Append(const Tween& tween) const {
    if (TweenCore* c = Tweens::Find(slot_, gen_)) Tweens::SequenceAdd(*c, c->duration, tween);
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
    if (TweenCore* c = Tweens::Find(slot_, gen_)) Tweens::SequenceAdd(*c, c->lastStart, tween);
    return *this;
}

Sequence Sequence::Insert(float atTime, const Tween& tween) const {
    if (TweenCore* c = Tweens::Find(slot_, gen_)) Tweens::SequenceAdd(*c, atTime, tween);
    return *this;
}

// An interval is no item, only a longer duration. Moving lastStart to its beginning lets a
// following Join run during the interval. Zero or negative seconds change nothing, lastStart
// included.
Sequence Sequence::AppendInterval(float seconds) const {
    TweenCore* c = Tweens::Find(slot_, gen_);
    if (c && c->locked) {
        Log::Warning("Sequence already running: nothing can be added to it");
    } else if (c && seconds > 0) {
        c->lastStart = c->duration;
        c->duration += seconds;
    }
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (TweenCore* c = Tweens::Find(slot_, gen_)) Tweens::SequencePrepend(*c, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
    if (TweenCore* c = Tweens::Find(slot_, gen_)) Tweens::SequenceAddCallback(*c, c->duration, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float atTime, TweenCallback callback) const {
    if (TweenCore* c = Tweens::Find(slot_, gen_)) Tweens::SequenceAddCallback(*c, atTime, std::move(callback));
    return *this;
}

// This and the setters below repeat the Tween versions only to return a Sequence, so Append and
// the like can still follow in the chain.
Sequence Sequence::OnComplete(TweenCallback callback) const {
    Tween::OnComplete(std::move(callback));
    return *this;
}
Sequence Sequence::SetEase(Ease ease) const {
    Tween::SetEase(ease);
    return *this;
}
Sequence Sequence::SetDelay(float seconds) const {
    Tween::SetDelay(seconds);
    return *this;
}
Sequence Sequence::SetLoops(int loops, LoopType type) const {
    Tween::SetLoops(loops, type);
    return *this;
}
Sequence Sequence::SetTarget(Object* target) const {
    Tween::SetTarget(target);
    return *this;
}
Sequence Sequence::Pause() const {
    Tween::Pause();
    return *this;
}
Sequence Sequence::Play() const {
    Tween::Play();
    return *this;
}

} // namespace engine
