#include "engine/routine/Routine.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"

namespace engine {

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Handle Routine::Release() { return std::exchange(handle_, {}); }

void Routine::promise_type::unhandled_exception() {
    // The routine ends; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an exception");
    }
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForNextFrame) {
    wait_ = WaitKind::Frame;
    since_ = Time::FrameCount();
    return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
    wait_ = WaitKind::Seconds;
    since_ = counted_ = Time::FrameCount();
    waited_ = 0;
    seconds_ = wait.seconds;
    return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitUntil wait) {
    wait_ = WaitKind::Until;
    since_ = Time::FrameCount();
    condition_ = std::move(wait.condition);
    return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitWhile wait) {
    wait_ = WaitKind::While;
    since_ = Time::FrameCount();
    condition_ = std::move(wait.condition);
    return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForTween wait) {
    if (!wait.tween.IsActive()) return {true};
    wait_ = WaitKind::TweenEnd;
    tween_ = wait.tween;
    return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(const Tween& tween) { return await_transform(WaitForTween(tween)); }

Routine::Awaiter Routine::promise_type::await_transform(RoutineHandle routine) {
    if (!routine.IsRunning() || routine.Id() == id_) return {true};
    wait_ = WaitKind::RoutineEnd;
    awaited_ = routine.Id();
    return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(Routine&& nested) {
    Component* owner = owner_.Get();
    if (!owner) return {true};
    return await_transform(Routines::Start(*owner, std::move(nested), id_));
}

} // namespace engine
