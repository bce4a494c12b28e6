/*
 * Tracks labels by address: construction appends, destruction erases without reordering the rest.
 */
#include "engine/ui/WorldText.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
std::vector<WorldText*>& Registry() {
    // Built on first use, so it exists before whichever constructor first appends to it.
    static std::vector<WorldText*> texts;
    return texts;
}
} // namespace

WorldText::WorldText() { Registry().push_back(this); }

WorldText::~WorldText() {
    auto& v = Registry();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const std::vector<WorldText*>& WorldText::All() { return Registry(); }

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::WorldText, "WorldText")
