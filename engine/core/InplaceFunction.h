/*
 * Keeps a callable in a fixed buffer and reaches it through two function pointers instead of a
 * virtual base. The templated constructor builds the callable in the buffer and sets both pointers
 * to code that knows its real type: calls go through one, while copying, moving and destroying go
 * through the other. Both are set or both are null, and null means empty, so test the object
 * before calling it.
 */
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Capacity = 64>
class InplaceFunction;

// A copyable callable kept inside the object, never on the heap: what the tweens hold, so starting
// and finishing one allocates nothing. A callable too large for `Capacity` does not compile.
template <class R, class... Args, size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}

    // The constraint leaves copies and moves of this same type to the constructors below. Without
    // it a non-const source would match F&& better and be wrapped inside itself.
    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>)
    InplaceFunction(F&& f) {
        static_assert(sizeof(D) <= Capacity, "the callable is larger than this function's inline room");
        static_assert(alignof(D) <= alignof(std::max_align_t), "the callable needs more alignment than the room has");
        static_assert(std::is_copy_constructible_v<D>, "the callable must be copyable");
        new (storage_) D(std::forward<F>(f));
        call_ = [](void* self, Args&&... args) -> R { return (*static_cast<D*>(self))(std::forward<Args>(args)...); };
        manage_ = [](Op op, void* self, void* other) {
            switch (op) {
            case Op::Copy: new (self) D(*static_cast<const D*>(other)); break;
            case Op::Move: new (self) D(std::move(*static_cast<D*>(other))); break;
            case Op::Destroy: static_cast<D*>(self)->~D(); break;
            }
        };
    }

    InplaceFunction(const InplaceFunction& other) { CopyFrom(other); }
    InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
    InplaceFunction& operator=(const InplaceFunction& other) {
        // Reset would destroy the source if an object were assigned to itself.
        if (this != &other) {
            Reset();
            CopyFrom(other);
        }
        return *this;
    }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const noexcept { return call_ != nullptr; }
    R operator()(Args... args) const { return call_(storage_, std::forward<Args>(args)...); }

private:
    enum class Op { Copy, Move, Destroy };

    void Reset() noexcept {
        if (manage_) manage_(Op::Destroy, storage_, nullptr);
        call_ = nullptr;
        manage_ = nullptr;
    }
    void CopyFrom(const InplaceFunction& other) {
        // Callers are newly constructed or have just been Reset, so returning here leaves this one
        // empty.
        if (!other.call_) return;
        other.manage_(Op::Copy, storage_, const_cast<unsigned char*>(other.storage_));
        // Set only after the copy, so a copy constructor that throws leaves this one empty.
        call_ = other.call_;
        manage_ = other.manage_;
    }
    void MoveFrom(InplaceFunction& other) noexcept {
        if (!other.call_) return;
        other.manage_(Op::Move, storage_, other.storage_);
        call_ = other.call_;
        manage_ = other.manage_;
        // A moved-from D still needs its destructor, and the source must then read as empty.
        other.Reset();
    }

    // Mutable because operator() is const but calls the stored object as a non-const D.
    alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
    R (*call_)(void*, Args&&...) = nullptr;
    void (*manage_)(Op, void*, void*) = nullptr;
};

} // namespace engine
