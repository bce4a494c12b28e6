#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/WorldShape.h"

namespace engine {

template <class T>
class FieldSet;

// The volume of an object for triggers, ray casts and the character controller. `center` is in the
// object's local space; the world shape follows the transform, its rotation and its lossy scale.
// A trigger reports the colliders that enter and leave it (see Physics); a solid collider blocks
// character controllers.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center{0, 0, 0};

    ~Collider() override;
    static void Describe(FieldSet<Collider>& f);

    // A character controller is never a trigger, whatever the flag says.
    bool IsTrigger() const { return isTrigger && !isController_; }
    void SetTrigger(bool trigger) { isTrigger = trigger; }
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& c) { center = c; }

    // Takes part in triggers, casts and blocking: enabled, on an active object, neither it nor its
    // object on the way out.
    bool Participates() const;

    // The volume in the world as the transform stands now.
    virtual WorldShape ComputeWorldShape() const = 0;

    // A destroyed collider reports its exits while it still exists (to the other sides only).
    // Subclasses that override this call it.
    void OnDestroy() override;

protected:
    Collider();
    bool isController_ = false;
};

} // namespace engine
