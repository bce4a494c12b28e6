/*
 * Carries out handle calls by looking up the core through Tweens::Find, which gives null once the
 * tween has ended, so setters then do nothing and getters return zero, false or null. Setters
 * write straight into the core, and the next evaluation picks the values up. Ending a tween and
 * changing its target go through Tweens, which keeps the related state in step.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/routine/WaitForTween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweens.h"

namespace engine {

bool Tween::IsActive() const { return Tweens::Find(slot_, gen_) != nullptr; }

bool Tween::IsPlaying() const {
    TweenCore* c = Tweens::Find(slot_, gen_);
    return c && c->playing;
}

void Tween::Kill(bool complete) const {
    if (TweenCore* c = Tweens::Find(slot_, gen_)) Tweens::Stop(*c, complete);
}

// Replaces an earlier callback; there is one per tween.
Tween Tween::OnComplete(TweenCallback callback) const {
    if (TweenCore* c = Tweens::Find(slot_, gen_)) c->onComplete = std::move(callback);
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenCore* c = Tweens::Find(slot_, gen_)) c->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    TweenCore* c = Tweens::Find(slot_, gen_);
    // Locked once started, because the elapsed clock includes the delay and a change would shift
    // the progress already shown.
    if (c && !c->started) c->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    TweenCore* c = Tweens::Find(slot_, gen_);
    if (c && !c->started) {
        // 0 becomes one round, and a negative number becomes -1, the endless mark.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}

Tween Tween::SetTarget(Object* target) const {
    if (TweenCore* c = Tweens::Find(slot_, gen_)) Tweens::AssignTarget(*c, target);
    return *this;
}

Tween Tween::Pause() const {
    if (TweenCore* c = Tweens::Find(slot_, gen_)) c->playing = false;
    return *this;
}

Tween Tween::Play() const {
    if (TweenCore* c = Tweens::Find(slot_, gen_)) c->playing = true;
    return *this;
}

float Tween::Elapsed() const {
    TweenCore* c = Tweens::Find(slot_, gen_);
    // The core's clock runs through the delay as well: 0.2 s into a 0.5 s delay this gives 0, not
    // -0.3.
    return c ? static_cast<float>(std::max(0.0, c->elapsed - c->delay)) : 0.0f;
}

float Tween::Duration() const {
    TweenCore* c = Tweens::Find(slot_, gen_);
    return c ? c->duration : 0.0f;
}

float Tween::Delay() const {
    TweenCore* c = Tweens::Find(slot_, gen_);
    return c ? c->delay : 0.0f;
}

int Tween::Loops() const {
    TweenCore* c = Tweens::Find(slot_, gen_);
    return c ? c->loops : 0;
}

int Tween::CompletedLoops() const {
    TweenCore* c = Tweens::Find(slot_, gen_);
    return c ? static_cast<int>(c->loop) : 0;
}

Object* Tween::Target() const {
    TweenCore* c = Tweens::Find(slot_, gen_);
    return c ? c->target.Get() : nullptr;
}

WaitForTween Tween::WaitForCompletion() const { return WaitForTween(*this); }

} // namespace engine
