#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// The enabled components of one kind in the order they were enabled, walked once a frame by their
// module. A component removed while a walk is under way leaves a hole so the walk keeps its place;
// the list closes up when the walk is over. Ones added during a walk wait for the next.
// `generation` belongs to the module's installed hook: an older hook does nothing.
template <class T>
class LiveList {
public:
    void Add(T* item) { items_.push_back(item); }

    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        if (walking_ > 0) {
            *it = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
    }

    template <class F>
    void Walk(F&& visit) {
        ++walking_;
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i)
            if (T* item = items_[i]) visit(*item);
        if (--walking_ == 0) Compact();
    }

    void Compact() {
        if (!holes_) return;
        items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
        holes_ = false;
    }

    const std::vector<T*>& Items() const { return items_; }
    int generation = 0;

private:
    std::vector<T*> items_;
    int walking_ = 0;
    bool holes_ = false;
};

} // namespace engine
