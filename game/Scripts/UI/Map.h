#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// The map panel: one button per restaurant (button i for build index i + 1). A restaurant opens
// once the one before it is fully bought; locked ones show the lock and cannot be pressed.
class Map : public engine::Component {
public:
    // The first restaurant always; any other in the build list once its predecessor's save says
    // it is fully unlocked.
    static bool IsUnlocked(int32_t buildIndex);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::FieldSet<Map>& f);

private:
    std::vector<engine::Ref<engine::Button>> mapButtons;
    std::string lockedSprite;
    // Each button's own sprite, as the scene gives it, in button order.
    std::vector<std::string> mapButtonSprites;
};

} // namespace Marblequay::Velvetorchid
