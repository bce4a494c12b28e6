#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Interactables/Interactable.h"
#include "game/Scripts/StackType.h"

namespace engine {
class GameObject;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class WobblingStack;

// Where items wait on the floor to be picked up, laid out in a grid that grows upward in layers.
// While the player stands in the zone one item every dropInterval drops into the player's tower,
// as long as the tower carries nothing else and has room.
class ObjectPile : public Interactable {
public:
    ObjectPile();

    // Lays `obj` on the next place of the grid at once; null is ignored.
    void AddObject(engine::GameObject& obj);
    void AddObject(engine::GameObject* obj);
    // An employee's pick-up: the top item jumps into `stack`, with no sound, kind or room test.
    void RemoveAndStackObject(WobblingStack* stack);

    int32_t Count() const { return static_cast<int32_t>(objects.size()); }
    StackType GetStackType() const { return stackType; }
    // Above the pile by one layer spacing per item, whatever the grid.
    engine::Vector3 PeakPoint() const;

    int32_t Length() const { return length; }
    int32_t Width() const { return width; }
    const engine::Vector3& Spacing() const { return spacing; }
    float DropInterval() const { return dropInterval; }
    const engine::Vector3& PileCenter() const { return pileCenter; }
    float DropTimer() const { return dropTimer; }
    // The items, bottom first.
    const std::vector<engine::Ref<engine::GameObject>>& Objects() const { return objects; }

    void Awake() override;
    // Takes the layer spacing of the pile's kind.
    void Start() override;
    void Update() override;

    static void Describe(engine::FieldSet<ObjectPile>& f);

protected:
    // Hands one item to the player standing in the zone.
    virtual void Drop();
    // The top item, taken off the pile; null when the pile is empty.
    engine::GameObject* PopTop();

    StackType stackType = StackType::None;
    int32_t length = 2;
    int32_t width = 2;
    engine::Vector3 spacing{0.5f, 0.1f, 0.5f};
    float dropInterval = 0.03f;
    std::vector<engine::Ref<engine::GameObject>> objects;
    engine::Vector3 pileCenter{0.0f, 0.0f, 0.0f};
    float dropTimer = 0.0f;

private:
    void ArrangeAddedObject();
    void PlayObjectSound() const;
};

} // namespace Marblequay::Velvetorchid
