/*
 * Shows a bubble with a count and keeps it over a followed transform. ShowInfo stores the target
 * and fills the bubble, LateUpdate places it on screen, and HideInfo drops the target.
 */
#include "game/Scripts/UI/OrderInfo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(OrderInfo)

void OrderInfo::Describe(engine::FieldSet<OrderInfo>& f) {
    f.Field("iconImage", &OrderInfo::iconImage)
        .Field("amountText", &OrderInfo::amountText)
        .Field("displayOffset", &OrderInfo::displayOffset);
}

void OrderInfo::ShowInfo(engine::Transform* displayer, int32_t amount) {
    gameObject().SetActive(true);
    displayer_ = displayer;
    if (iconImage) iconImage->SetActive(amount > 0);
    // An amount of 0 or less means there is no seat: the icon is hidden and the text replaces the
    // number.
    if (amountText) amountText->SetText(amount > 0 ? std::to_string(amount) : std::string("NO SEAT!"));
}

void OrderInfo::HideInfo() {
    gameObject().SetActive(false);
    displayer_.Reset();
}

void OrderInfo::Start() {
    mainCamera_ = engine::Camera::Main();
    HideInfo();
}

void OrderInfo::LateUpdate() {
    engine::Transform* target = displayer_.Get();
    engine::Camera* camera = mainCamera_.Get();
    if (!target || !camera) return;
    // The offset is added in world units before projection, so it moves with the target's world
    // position, not by a fixed number of pixels.
    transform().SetPosition(camera->WorldToScreenPoint(target->Position() + displayOffset));
}

} // namespace Marblequay::Velvetorchid
