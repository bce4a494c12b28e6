/*
 * Maps layer numbers 0 to 31 to names and back through one shared array, where an empty string
 * marks an unnamed layer. SetName changes a slot, and Reset restores the built-in set.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, Layers::kCount> BuiltIn() {
    std::array<std::string, Layers::kCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = BuiltIn();
    return names;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed slot, which is 3 in the
    // built-in set.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return "";
    return Names()[static_cast<size_t>(layer)];
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    // "Water" and "UI" are layers 4 and 5, giving 16 + 32 = 48. The mask is unsigned so that layer
    // 31 can be shifted in.
    for (auto n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

void Layers::SetName(int layer, std::string name) {
    // A number out of range is ignored. If two layers share a name, NameToLayer returns the lower
    // one.
    if (layer >= 0 && layer < kCount) Names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::Reset() { Names() = BuiltIn(); }

} // namespace engine
