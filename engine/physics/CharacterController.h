#pragma once
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"

namespace engine {

// An upright capsule moved by Move: it slides along solid colliders (every collider that is not a
// trigger, other controllers included, never itself), climbs steps up to stepOffset while on the
// ground, walks slopes up to slopeLimit degrees and stands still on them, and reports what it
// touched. The capsule always stands along world y, `height` from end to end with hemispheres of
// `radius`, around `center` (local); with the default center the object's position is its feet.
// It is a collider for triggers and ray casts too, never a trigger itself.
class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;
    // How far below its feet a grounded controller walking on looks for ground to keep to (small
    // steps down and gentle slopes are followed rather than fallen down).
    float skinWidth = 0.08f;

    CharacterController();
    static void Describe(FieldSet<CharacterController>& f);

    // Moves by `motion` (world units) as far as the obstacles let it, sliding along them, and
    // returns what it touched. A controller that does not take part (disabled, hidden) stays put.
    CollisionFlags Move(const Vector3& motion);
    // The last move touched something below it.
    bool IsGrounded() const { return grounded_; }
    // Displacement of the last move divided by the frame time.
    Vector3 Velocity() const { return velocity_; }
    CollisionFlags LastCollisionFlags() const { return flags_; }

    float Radius() const { return radius; }
    void SetRadius(float r) { radius = r; }
    float Height() const { return height; }
    void SetHeight(float h) { height = h; }
    float StepOffset() const { return stepOffset; }
    void SetStepOffset(float s) { stepOffset = s; }
    float SlopeLimit() const { return slopeLimit; }
    void SetSlopeLimit(float degrees) { slopeLimit = degrees; }
    float SkinWidth() const { return skinWidth; }
    void SetSkinWidth(float w) { skinWidth = w; }

    WorldShape ComputeWorldShape() const override;

private:
    bool grounded_ = false;
    Vector3 velocity_{0, 0, 0};
    CollisionFlags flags_ = CollisionFlags::None;
};

} // namespace engine
