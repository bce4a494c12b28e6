/*
 * Declares the single access point to the scene's interface: callers fetch it through Instance and
 * pass ready-made text, amounts or a callback, while the linked elements stay private. Awake has
 * to run before Instance returns anything.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class OrderInfo;
class ScreenFader;

// The restaurant scene's interface: money label, order bubbles, tutorial line, fades, camera panel.
class UIManager : public engine::Component {
public:
    static UIManager* Instance() { return instance_.Get(); }

    void UpdateMoneyDisplay(const std::string& text);
    void ShowFoodOrderInfo(engine::Transform* displayer, int32_t amount);
    void HideFoodOrderInfo();
    void ShowPackageOrderInfo(engine::Transform* displayer, int32_t amount);
    void HidePackageOrderInfo();
    // onComplete may be empty; with no fader linked it runs before this call returns.
    void FadeOutScreen(std::function<void()> onComplete);
    void UpdateTutorialMessage(const std::string& message);
    void ToggleCameraControls();

    void Awake() override;

    static void Describe(engine::FieldSet<UIManager>& f);

private:
    static inline engine::Ref<UIManager> instance_;

    // Scene links filled through Describe; each one may be left empty.
    engine::Ref<engine::Text> moneyDisplay;
    engine::Ref<engine::Text> tutorialMessage;
    engine::Ref<OrderInfo> foodOrderInfo;
    engine::Ref<OrderInfo> packageOrderInfo;
    engine::Ref<engine::GameObject> cameraControls;
    engine::Ref<ScreenFader> screenFader;
};

} // namespace Marblequay::Velvetorchid
