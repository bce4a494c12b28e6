#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

// Multicast event raised synchronously. A handler is identified by its receiver and operation,
// so removing takes away exactly the registration made with the same pair.
template <class... Args>
class Event {
public:
    template <class C>
    void Add(C* receiver, void (C::*method)(Args...)) {
        Entry e;
        e.receiver = receiver;
        e.key = KeyOf(method);
        e.member = true;
        e.call = [receiver, method](Args... a) { (receiver->*method)(a...); };
        entries_.push_back(std::move(e));
    }
    template <class C>
    void Remove(C* receiver, void (C::*method)(Args...)) {
        Key k = KeyOf(method);
        // The newest matching registration goes first, as with multicast delegates.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->member && it->receiver == receiver && it->key == k) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }
    // Free-standing handler with an explicit identity (any pointer the caller owns).
    void Add(const void* id, std::function<void(Args...)> fn) {
        Entry e;
        e.receiver = id;
        e.call = std::move(fn);
        entries_.push_back(std::move(e));
    }
    void Remove(const void* id) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (!it->member && it->receiver == id) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }
    void Invoke(Args... args) {
        if (entries_.empty()) return;
        // Handlers may add or remove handlers while the event runs.
        auto snapshot = entries_;
        for (auto& e : snapshot) e.call(args...);
    }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    struct Entry {
        const void* receiver = nullptr;
        Key key{};
        bool member = false;
        std::function<void(Args...)> call;
    };
    std::vector<Entry> entries_;
};

} // namespace engine
