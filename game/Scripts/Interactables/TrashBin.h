#pragma once
#include "engine/core/Math.h"
#include "game/Scripts/Interactables/Interactable.h"

namespace engine {
class Transform;
}

namespace Marblequay::Velvetorchid {

class WobblingStack;

// Where carried items leave play. While the player stands in the zone the bin takes the top item
// of the player's tower every throwInterval, whatever its kind; a thrown item goes back to the
// pool named like it when its hop ends.
class TrashBin : public Interactable {
public:
    // An employee's throw: the top landed item of `stack` hops in, silently. Null or a tower
    // with nothing landed does nothing.
    void ThrowToBin(WobblingStack* stack);

    float ThrowInterval() const { return throwInterval; }
    const engine::Vector3& ThrowOffset() const { return throwOffset; }
    float ThrowCooldown() const { return throwCooldown; }

    void Update() override;

    static void Describe(engine::FieldSet<TrashBin>& f);

private:
    void Throw(engine::Transform& item, const engine::Vector3& end, bool withSound);

    float throwInterval = 0.0f;
    engine::Vector3 throwOffset{0.0f, 0.1f, 0.5f};
    float throwCooldown = 0.0f;
};

} // namespace Marblequay::Velvetorchid
