#pragma once
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace Marblequay::Velvetorchid {

// Uniform draws among the live entries of a list of references.
struct RandomPick {
    // One of the entries that pass, drawn uniformly with a single Random::Range; null (and no draw)
    // when none does. Counted and then picked, so nothing is allocated.
    template <class T, class Pass>
    static T* Draw(const std::vector<engine::Ref<T>>& entries, Pass pass) {
        int passing = 0;
        for (const auto& e : entries) passing += (e && pass(*e)) ? 1 : 0;
        if (passing == 0) return nullptr;
        int pick = engine::Random::Range(0, passing);
        for (const auto& e : entries)
            if (e && pass(*e) && pick-- == 0) return e.Get();
        return nullptr;
    }
};

} // namespace Marblequay::Velvetorchid
