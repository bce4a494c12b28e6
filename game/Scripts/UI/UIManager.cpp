/*
 * Gives other code one place to change the restaurant scene's labels, bubbles, fades and camera
 * panel. Awake claims the shared instance, then blanks the tutorial line and hides the camera
 * panel; later calls are forwarded to whichever element the scene has linked. An unlinked element
 * makes its call do nothing, except that a fade still runs its callback.
 */
#include "game/Scripts/UI/UIManager.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/Scripts/UI/OrderInfo.h"
#include "game/Scripts/UI/ScreenFader.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(UIManager)

void UIManager::Describe(engine::FieldSet<UIManager>& f) {
    f.Field("moneyDisplay", &UIManager::moneyDisplay)
        .Field("tutorialMessage", &UIManager::tutorialMessage)
        .Field("foodOrderInfo", &UIManager::foodOrderInfo)
        .Field("packageOrderInfo", &UIManager::packageOrderInfo)
        .Field("cameraControls", &UIManager::cameraControls)
        .Field("screenFader", &UIManager::screenFader);
}

void UIManager::Awake() {
    // A second manager removes its whole object and returns early, so it neither takes over
    // instance_ nor resets its own labels.
    if (instance_ && instance_.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    if (tutorialMessage) tutorialMessage->SetText("");
    if (cameraControls) cameraControls->SetActive(false);
}

void UIManager::UpdateMoneyDisplay(const std::string& text) {
    if (moneyDisplay) moneyDisplay->SetText(text);
}

void UIManager::ShowFoodOrderInfo(engine::Transform* displayer, int32_t amount) {
    if (foodOrderInfo) foodOrderInfo->ShowInfo(displayer, amount);
}

void UIManager::HideFoodOrderInfo() {
    if (foodOrderInfo) foodOrderInfo->HideInfo();
}

void UIManager::ShowPackageOrderInfo(engine::Transform* displayer, int32_t amount) {
    if (packageOrderInfo) packageOrderInfo->ShowInfo(displayer, amount);
}

void UIManager::HidePackageOrderInfo() {
    if (packageOrderInfo) packageOrderInfo->HideInfo();
}

void UIManager::FadeOutScreen(std::function<void()> onComplete) {
    if (screenFader)
        screenFader->FadeOut(std::move(onComplete));
    else if (onComplete)
        onComplete(); // no fader: change at once rather than never
}

void UIManager::UpdateTutorialMessage(const std::string& message) {
    if (!tutorialMessage) return;
    tutorialMessage->SetText(message);
    engine::Transform& label = tutorialMessage->transform();
    // A message arriving during a pulse changes the text but starts no second punch, which would
    // begin from a label already out of scale.
    if (engine::Tweens::IsTweening(label)) return;
    engine::Tweens::PunchScale(label, engine::Vector3(0.2f), 0.5f, 10, 1.0f);
}

void UIManager::ToggleCameraControls() {
    if (cameraControls) cameraControls->SetActive(!cameraControls->ActiveSelf());
}

} // namespace Marblequay::Velvetorchid
