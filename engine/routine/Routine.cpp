/*
 * Supplies the memory for coroutine frames, passes their ownership on, and turns each co_await
 * into a record of what to wait for. Most await_transform overloads fill in the promise and
 * suspend; Routines later reads those fields to decide when to resume. A Routine object owns its
 * frame until Release hands it to the scheduler.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"

namespace engine {

namespace {
// Routine frames by size in steps of 64 bytes; larger ones come from the heap each time. A freed
// frame keeps the link to the next free one of its size in its own first bytes.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kPooledSizes = 64; // up to 4 KiB

struct FreeFrame {
    FreeFrame* next;
};

FreeFrame*& FreeList(std::size_t bucket) {
    static FreeFrame* lists[kPooledSizes] = {};
    return lists[bucket];
}

// Rounds up to whole steps, counted from 0: 200 bytes give (200 + 63) / 64 - 1 = 3, a 256-byte
// block. 4096 bytes land in bucket 63, the last pooled one; 4097 give 64 and go to the heap.
std::size_t BucketOf(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep - 1; }
} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t bucket = BucketOf(size);
    if (bucket >= kPooledSizes) return ::operator new(size);
    if (FreeFrame* frame = FreeList(bucket)) {
        FreeList(bucket) = frame->next;
        return frame;
    }
    // Allocates the bucket's full size, not the size asked for, since a larger frame of the same
    // bucket may reuse the block.
    return ::operator new((bucket + 1) * kFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t bucket = BucketOf(size);
    if (bucket >= kPooledSizes) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = FreeList(bucket);
    FreeList(bucket) = free;
}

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

// Returning from here takes the coroutine to its final suspend point, so the scheduler sees it as
// done and wakes its waiters as after a normal end.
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
    // Starting both at this frame keeps its time out of the sum; counting begins with the next
    // frame.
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
    // A routine waiting for itself would never end, so it goes straight on.
    if (!routine.IsRunning() || routine.Id() == id_) return {true};
    wait_ = WaitKind::RoutineEnd;
    awaited_ = routine.Id();
    return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(Routine&& nested) {
    Component* owner = owner_.Get();
    if (!owner) return {true};
    // Start runs the nested routine up to its first wait before returning. If it ended there or
    // could not start, its handle is not running and this routine goes on without suspending.
    return await_transform(Routines::Start(*owner, std::move(nested), id_));
}

} // namespace engine
