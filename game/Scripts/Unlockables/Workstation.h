#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Unlockables/Unlockable.h"

namespace engine {
class GameObject;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class WorkingSpot;

// A piece that serves or packs only while somebody works it: the player on its working spot
// at level 1, its own worker figure from level 2 on.
class Workstation : public Unlockable {
public:
    // Unlockable's purchase, then the worker figure shows from level 2 and the spot hides.
    void Unlock(bool animate) override;

    // Whether the station may work now.
    bool HasWorker() const;
    // World position of the working spot.
    engine::Vector3 WorkingPoint() const;

    WorkingSpot* GetWorkingSpot() const { return workingSpot.Get(); }
    engine::GameObject* Worker() const { return worker.Get(); }

    static void Describe(engine::FieldSet<Workstation>& f);

protected:
    // A station's pace and stack room at its level: the base interval over the level, and five
    // more places a level.
    float IntervalAtLevel(float baseInterval) const { return baseInterval / static_cast<float>(UnlockLevel()); }
    int32_t StackRoomAtLevel(int32_t baseStack) const { return baseStack + 5 * UnlockLevel(); }

private:
    engine::Ref<WorkingSpot> workingSpot;
    engine::Ref<engine::GameObject> worker;
};

} // namespace Marblequay::Velvetorchid
