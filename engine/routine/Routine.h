#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/WaitForNextFrame.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/routine/WaitForTween.h"
#include "engine/routine/WaitUntil.h"
#include "engine/routine/WaitWhile.h"
#include "engine/tween/Tween.h"

namespace engine {

class Component;

// Return type of a coroutine that a component runs with StartCoroutine:
//
//     Routine Blink() {
//         co_await WaitForSeconds(0.5f);
//         co_await Tweens::Scale(transform(), 2, 1);      // a tween: until it completes or is killed
//         co_await Fade();                                  // a nested routine on this component
//         co_await WaitUntil([this] { return ready_; });
//     }
//     StartCoroutine(Blink());
//
// It runs at once up to its first wait. Only the waits above can be awaited, plus a RoutineHandle
// (until that routine ends). A routine never started is simply dropped with its Routine object.
// Captures of a lambda coroutine die with the lambda: use member functions or pass by value.
// g++ 12 destroys a capturing lambda twice when it is made as a temporary inside a co_await
// expression (co_await Nested([ref] {...})): make such a routine first, then co_await it.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Suspends unless the wait is already over.
    struct Awaiter {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    enum class WaitKind : uint8_t { None, Frame, Seconds, Until, While, TweenEnd, RoutineEnd };

    struct promise_type {
        // Frames come from free lists by size, so starting a routine allocates nothing once a
        // routine of that size has run before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();

        Awaiter await_transform(WaitForNextFrame);
        Awaiter await_transform(WaitForSeconds wait);
        Awaiter await_transform(WaitUntil wait);
        Awaiter await_transform(WaitWhile wait);
        Awaiter await_transform(WaitForTween wait);
        Awaiter await_transform(const Tween& tween);
        Awaiter await_transform(RoutineHandle routine);
        // Starts the nested routine on the same component and waits for it; stopping this routine
        // stops the nested one too.
        Awaiter await_transform(Routine&& nested);

    private:
        friend class Routines;
        uint64_t id_ = 0;
        uint64_t parent_ = 0; // the routine that awaits this one as nested, if any
        Ref<Component> owner_;
        unsigned epoch_ = 0;
        bool stopped_ = false;
        bool running_ = false;
        WaitKind wait_ = WaitKind::None;
        int64_t since_ = 0;   // frame in which the wait began
        int64_t counted_ = 0; // last frame whose time went into waited_
        double waited_ = 0;
        float seconds_ = 0;
        std::function<bool()> condition_;
        Tween tween_;
        uint64_t awaited_ = 0;
    };

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend class Routines;
    explicit Routine(Handle h) : handle_(h) {}
    Handle Release();
    Handle handle_;
};

} // namespace engine
