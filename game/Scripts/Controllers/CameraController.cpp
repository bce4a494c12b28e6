/*
 * Holds a camera on an orbit around its target, with input and placement split over two steps of
 * the frame. Update changes only the wanted yaw and the zoom; LateUpdate then eases the current
 * yaw toward the wanted one and places the camera from it. The yaw pair, its velocity and the zoom
 * live on between frames, and Start seeds the yaws and the zoom.
 */
#include "game/Scripts/Controllers/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(CameraController)

void CameraController::Describe(engine::FieldSet<CameraController>& f) {
    f.Field("target", &CameraController::target)
        .Field("lookOffset", &CameraController::lookOffset)
        .Field("defaultPitch", &CameraController::defaultPitch)
        .Field("defaultYaw", &CameraController::defaultYaw)
        .Field("rotationSmoothTime", &CameraController::rotationSmoothTime)
        .Field("orbitDistance", &CameraController::orbitDistance)
        .Field("zoomSpeed", &CameraController::zoomSpeed)
        .Field("defaultZoom", &CameraController::defaultZoom)
        .Field("minZoom", &CameraController::minZoom)
        .Field("maxZoom", &CameraController::maxZoom);
}

void CameraController::Start() {
    cam = GetComponent<engine::Camera>();
    // Both yaws start equal, so the view does not swing when the scene begins.
    targetYaw = currentYaw = defaultYaw;
    currentZoom = defaultZoom;
    // Orthographic, so the zoom is the view's half-height and actually shows.
    if (engine::Camera* c = cam.Get()) {
        c->orthographic = true;
        c->orthographicSize = currentZoom;
    }
    if (target) ApplyPositionAndRotation(currentYaw);
}

void CameraController::Update() { HandleInput(); }

void CameraController::HandleInput() {
    float scroll = engine::Input::GetAxis("Mouse ScrollWheel");
    if (scroll != 0.0f) {
        // Scrolling up shrinks the half-height and so zooms in: from 9.6, a scroll of 0.1 at speed
        // 10 gives 8.6.
        currentZoom = engine::Math::Clamp(currentZoom - scroll * zoomSpeed, minZoom, maxZoom);
        if (engine::Camera* c = cam.Get()) c->orthographicSize = currentZoom;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Q)) targetYaw += 90.0f;
    if (engine::Input::GetKeyDown(engine::KeyCode::E)) targetYaw -= 90.0f;
}

void CameraController::LateUpdate() {
    if (!target) return;
    // The shorter way round; exactly half a turn goes the positive way.
    float d = targetYaw - currentYaw;
    // Wraps the difference into one turn, since repeated presses can pull the yaws whole turns
    // apart. From 45 to 315 it is 270, which becomes -90 below.
    d -= 360.0f * std::floor(d / 360.0f);
    // A tiny negative difference can round to exactly 360 here; the next line turns that into 0.
    d = engine::Math::Clamp(d, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    currentYaw = SmoothDamp(currentYaw, currentYaw + d, yawVelocity, rotationSmoothTime, engine::Time::DeltaTime());
    ApplyPositionAndRotation(currentYaw);
}

float CameraController::SmoothDamp(float current, float goal, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): with 0.2 s smoothing and a 0.02 s frame, x is 0.2 and k about 0.82.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - goal;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float result = goal + (change + temp) * k;
    // Never overshoot: a critically damped swing settles from one side.
    const bool rising = goal - current > 0.0f;
    if ((rising && result > goal) || (!rising && result <= goal)) {
        result = goal;
        // A zero-length frame keeps the velocity, so the swing resumes afterwards.
        if (deltaTime != 0.0f) velocity = 0.0f;
    }
    return result;
}

void CameraController::ApplyPositionAndRotation(float yaw) {
    engine::Transform* t = target.Get();
    if (!t) return;
    const engine::Quaternion rotation = engine::Math::Euler(defaultPitch, yaw, 0.0f);
    const engine::Vector3 centre = t->Position();
    transform().SetPosition(centre + rotation * engine::Vector3(0.0f, 0.0f, -1.0f) * orbitDistance);
    transform().LookAt(centre + lookOffset, engine::Vector3(0.0f, 1.0f, 0.0f));
}

} // namespace Marblequay::Velvetorchid
