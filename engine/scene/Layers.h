#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Names of the 32 object layers. The built-in ones are always there; build.json adds the game's.
class Layers {
public:
    static constexpr int kCount = 32;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string LayerToName(int layer);
    // A mask with the bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);

    static void SetName(int layer, std::string name);
    // Back to the built-in names only.
    static void Reset();
};

} // namespace engine
