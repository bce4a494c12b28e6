#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Text;
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// An order bubble: follows a customer or car on screen with the count it still waits for.
class OrderInfo : public engine::Component {
public:
    void ShowInfo(engine::Transform* displayer, int32_t amount);
    void HideInfo();
    engine::Transform* Displayer() const { return displayer_.Get(); }

    void Start() override;
    void LateUpdate() override;

    static void Describe(engine::FieldSet<OrderInfo>& f);

private:
    engine::Ref<engine::GameObject> iconImage;
    engine::Ref<engine::Text> amountText;
    engine::Vector3 displayOffset{0.0f, 2.5f, 0.0f};

    engine::Ref<engine::Transform> displayer_;
    engine::Ref<engine::Camera> mainCamera_;
};

} // namespace Marblequay::Velvetorchid
