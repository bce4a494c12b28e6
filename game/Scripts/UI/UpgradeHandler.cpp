/*
 * Draws one upgrade row from the restaurant manager's current level, price and money, and turns a
 * click into a purchase. UpdateHandler does all the drawing and runs on enable, on the manager's
 * OnUpgrade event and after a refused click. The row keeps no copy of the level or price, so each
 * run asks the manager again.
 */
#include "game/Scripts/UI/UpgradeHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Core/RestaurantManager.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(UpgradeHandler)

void UpgradeHandler::Describe(engine::FieldSet<UpgradeHandler>& f) {
    f.Field("upgradeType", &UpgradeHandler::upgradeType)
        .Field("upgradeButton", &UpgradeHandler::upgradeButton)
        .Field("priceLabel", &UpgradeHandler::priceLabel)
        .Field("indicators", &UpgradeHandler::indicators)
        .Field("activeColor", &UpgradeHandler::activeColor);
}

namespace {
const engine::Color kInactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
} // namespace

void UpgradeHandler::OnEnable() { UpdateHandler(); }

// Subscriptions last from Start to OnDestroy, so a row that is merely hidden stays subscribed.
void UpgradeHandler::Start() {
    if (engine::Button* button = upgradeButton.Get()) button->onClick.Add(this, &UpgradeHandler::OnUpgradeClicked);
    if (RestaurantManager* manager = RestaurantManager::Instance()) {
        manager->OnUpgrade.Add(this, &UpgradeHandler::UpdateHandler);
        // Kept so that OnDestroy unsubscribes from this very manager, even if Instance returns
        // another by then.
        upgradeSource_ = manager;
    }
}

void UpgradeHandler::OnDestroy() {
    // The button or the manager may outlive the row; neither may call into it afterwards.
    if (engine::Button* button = upgradeButton.Get()) button->onClick.Remove(this, &UpgradeHandler::OnUpgradeClicked);
    if (RestaurantManager* manager = upgradeSource_.Get()) manager->OnUpgrade.Remove(this, &UpgradeHandler::UpdateHandler);
    upgradeSource_.Reset();
}

void UpgradeHandler::UpdateHandler() {
    const RestaurantManager* manager = RestaurantManager::Instance();
    if (!manager) return; // nothing to show until a restaurant is there
    const int32_t level = manager->GetUpgradeLevel(upgradeType);
    // Pips fill from the front: at level 2, indexes 0 and 1 are lit and the rest grey. The index
    // is made signed to compare properly with the signed level.
    for (size_t i = 0; i < indicators.size(); ++i)
        if (engine::Image* pip = indicators[i].Get())
            pip->SetColor(static_cast<int64_t>(i) < level ? activeColor : kInactiveColor);
    engine::Button* button = upgradeButton.Get();
    engine::Text* label = priceLabel.Get();
    // The top level returns before a price is asked for, since there is no next level to sell.
    if (level >= kMaxLevel) {
        if (label) label->SetText("MAX");
        if (button) button->SetInteractable(false);
        return;
    }
    const int64_t price = manager->GetUpgradePrice(upgradeType);
    if (label) label->SetText(RestaurantManager::GetFormattedMoney(price));
    if (button) button->SetInteractable(manager->GetMoney() >= price);
}

void UpgradeHandler::OnUpgradeClicked() {
    RestaurantManager* manager = RestaurantManager::Instance();
    if (!manager) return;
    // The row may be stale: money spent since it was refreshed must not buy on credit.
    if (manager->GetUpgradeLevel(upgradeType) >= kMaxLevel ||
        manager->GetMoney() < static_cast<int64_t>(manager->GetUpgradePrice(upgradeType))) {
        UpdateHandler();
        return;
    }
    // Redrawing after a purchase is left to the OnUpgrade subscription.
    manager->PurchaseUpgrade(upgradeType);
}

} // namespace Marblequay::Velvetorchid
