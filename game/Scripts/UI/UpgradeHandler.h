#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Core/Upgrade.h"

namespace engine {
class Button;
class Image;
class Text;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class RestaurantManager;

// One row of the upgrade panel: the level as lit pips, the next price (or "MAX") and a buy button
// that is enabled when the money covers the price. Refreshed when shown and after any upgrade.
class UpgradeHandler : public engine::Component {
public:
    // Reads the level, price and money again.
    void UpdateHandler();
    Upgrade UpgradeType() const { return upgradeType; }
    engine::Button* UpgradeButton() const { return upgradeButton.Get(); }

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::FieldSet<UpgradeHandler>& f);

private:
    static constexpr int32_t kMaxLevel = 5;

    void OnUpgradeClicked();

    Upgrade upgradeType = Upgrade::EmployeeSpeed;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Text> priceLabel;
    std::vector<engine::Ref<engine::Image>> indicators;
    engine::Color activeColor{1.0f, 0.5f, 0.25f, 1.0f};

    engine::Ref<RestaurantManager> upgradeSource_;
};

} // namespace Marblequay::Velvetorchid
