#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class FieldSet;

// A view of the world. Camera space is the engine's: x right, y up, z forward (left-handed).
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};

    ~Camera() override;
    static void Describe(FieldSet<Camera>& f);

    // The first live camera whose object is tagged "MainCamera", in the order they were enabled.
    static Camera* Main();
    // Every live camera, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    float Aspect() const;
    // World to camera space, ignoring the object's scale.
    Matrix4 WorldToCameraMatrix() const;
    // Camera space to clip space with depth -1..1 at the near and far planes.
    Matrix4 ProjectionMatrix() const;

    // Pixels from the bottom-left of the screen; z is the distance in front of the camera along its forward.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Inverse of WorldToScreenPoint: z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
