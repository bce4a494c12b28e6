/*
 * Turns a camera's fields and its object's transform into view and projection matrices, and
 * converts points between world space and screen pixels. Enabled cameras share one list: OnEnable
 * appends, OnDisable and the destructor remove, and Main searches it from the front. Pixel sizes
 * come from Screen, so the aspect ratio follows the screen and not a field of the camera.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
void Forget(Camera* c) {
    auto& v = Registry();
    // Erasing a pointer that is not listed changes nothing, so the destructor can run after
    // OnDisable.
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
} // namespace

void Camera::Describe(FieldSet<Camera>& f) {
    f.Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor);
}

Camera::~Camera() { Forget(this); }
void Camera::OnEnable() { Registry().push_back(this); }
void Camera::OnDisable() { Forget(this); }

const std::vector<Camera*>& Camera::AllCameras() { return Registry(); }

Camera* Camera::Main() {
    for (Camera* c : Registry())
        if (!c->IsDestroying() && !c->gameObject().IsDestroying() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::Aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

Matrix4 Camera::WorldToCameraMatrix() const {
    const Transform& t = transform();
    // The inverse of the camera's pose: move its position to the origin, then undo its rotation.
    // The conjugate equals the inverse only for a unit quaternion.
    return glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(Matrix4(1.0f), -t.Position());
}

Matrix4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (orthographic) {
        // Size 5 at aspect 2 shows x from -10 to 10 and y from -5 to 5.
        float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * Math::Deg2Rad, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector4 view = WorldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = ProjectionMatrix() * view;
    float w = clip.w;
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f; // on the camera's plane: far off to the side
    float sx = (clip.x / w * 0.5f + 0.5f) * static_cast<float>(Screen::Width());
    float sy = (clip.y / w * 0.5f + 0.5f) * static_cast<float>(Screen::Height());
    // Returns the camera-space distance, not clip depth, because ScreenToWorldPoint needs it to
    // undo the perspective. It is negative behind the camera.
    return {sx, sy, view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float nx = screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
    float ny = screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
    // Half the view's height at that distance: 60 degrees at z = 10 gives 10 * tan(30°), about
    // 5.77.
    float halfH = orthographic ? orthographicSize : screen.z * std::tan(fieldOfView * Math::Deg2Rad * 0.5f);
    Vector3 local(nx * halfH * Aspect(), ny * halfH, screen.z);
    const Transform& t = transform();
    return t.Position() + t.Rotation() * local;
}

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Camera, "Camera")
