#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// The enabled components of one kind in the order they were enabled, walked once a frame by their
// module. Each item keeps its Slot, so removing one leaves a hole instead of searching: tearing a
// scene down stays linear. The holes close up, keeping the order, after a walk or once they are
// half the list; a walk under way keeps its place. Ones added during a walk wait for the next.
// `generation` belongs to the module's installed hook: an older hook does nothing.
template <class T>
class LiveList {
public:
    // Where an item stands while it is listed; the item keeps it.
    class Slot {
        friend class LiveList;
        static constexpr size_t kUnlisted = static_cast<size_t>(-1);
        size_t index_ = kUnlisted;
    };

    // Does nothing if the item is listed already.
    void Add(T& item, Slot& slot) {
        if (slot.index_ != Slot::kUnlisted) return;
        slot.index_ = items_.size();
        items_.push_back(&item);
        slots_.push_back(&slot);
    }

    // Does nothing if the item is not listed.
    void Remove(Slot& slot) {
        if (slot.index_ == Slot::kUnlisted) return;
        items_[slot.index_] = nullptr;
        slot.index_ = Slot::kUnlisted;
        // Closing up once half the list is holes keeps a list nobody walks from growing.
        if (++holes_ * 2 > items_.size()) Compact();
    }

    template <class F>
    void Walk(F&& visit) {
        ++walking_;
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i)
            if (T* item = items_[i]) visit(*item);
        if (--walking_ == 0) Compact();
    }

    // The items still taking part: enabled, on a shown object, neither being destroyed.
    template <class F>
    void WalkLive(F&& visit) {
        Walk([&visit](T& item) {
            if (item.Live() && item.IsActiveAndEnabled() && !item.gameObject().IsDestroying()) visit(item);
        });
    }

    // Not during a walk, which would lose its place.
    void Compact() {
        if (holes_ == 0 || walking_ > 0) return;
        size_t kept = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i]) continue;
            slots_[i]->index_ = kept;
            items_[kept] = items_[i];
            slots_[kept++] = slots_[i];
        }
        items_.resize(kept);
        slots_.resize(kept);
        holes_ = 0;
    }

    // In order, without holes (outside a walk).
    const std::vector<T*>& Items() {
        Compact();
        return items_;
    }

    int generation = 0;

private:
    std::vector<T*> items_;    // null for a hole
    std::vector<Slot*> slots_; // each item's, side by side
    size_t holes_ = 0;
    int walking_ = 0;
};

} // namespace engine
