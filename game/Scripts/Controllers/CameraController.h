#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// Keeps the main camera on a fixed-pitch orbit around its target, swings the orbit a quarter turn
// on Q and E, and zooms within limits. Placed after the frame's animation so it never lags.
class CameraController : public engine::Component {
public:
    engine::Transform* Target() const { return target.Get(); }
    void SetTarget(engine::Transform* t) { target = t; }
    float TargetYaw() const { return targetYaw; }
    float CurrentYaw() const { return currentYaw; }
    float CurrentZoom() const { return currentZoom; }

    // Reads the zoom axis and the Q and E presses.
    void HandleInput();
    // Places and turns the camera for heading `yaw` (degrees) around the target.
    void ApplyPositionAndRotation(float yaw);

    // Critically damped approach of `current` to `goal`; `velocity` carries over between calls.
    static float SmoothDamp(float current, float goal, float& velocity, float smoothTime, float deltaTime);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void Describe(engine::FieldSet<CameraController>& f);

private:
    engine::Ref<engine::Transform> target;
    engine::Vector3 lookOffset{0.0f, 2.0f, 0.0f};
    float defaultPitch = 54.736f;
    float defaultYaw = 45.0f;
    float rotationSmoothTime = 0.2f;
    float orbitDistance = 37.0f;
    float zoomSpeed = 10.0f;
    float defaultZoom = 9.6f;
    float minZoom = 6.0f;
    float maxZoom = 12.0f;

    engine::Ref<engine::Camera> cam;
    float targetYaw = 0.0f;
    float currentYaw = 0.0f;
    float yawVelocity = 0.0f;
    float currentZoom = 0.0f;
};

} // namespace Marblequay::Velvetorchid
