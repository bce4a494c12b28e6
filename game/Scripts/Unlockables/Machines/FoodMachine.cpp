#include "game/Scripts/Unlockables/Machines/FoodMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Interactables/ObjectPile.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(FoodMachine)

void FoodMachine::Describe(engine::FieldSet<FoodMachine>& f) {
    f.Include<Unlockable>()
        .Field("baseInterval", &FoodMachine::baseInterval)
        .Field("baseCapacity", &FoodMachine::baseCapacity)
        .Field("foodPile", &FoodMachine::foodPile);
}

void FoodMachine::UpdateStats() {
    Unlockable::UpdateStats();
    const int32_t level = UnlockLevel();
    productionCapacity = level * baseCapacity;
    productionInterval = baseInterval / static_cast<float>(level);
}

void FoodMachine::Update() {
    ObjectPile* pile = foodPile.Get();
    // Without a pile there is nowhere to put food; the scene is missing its link.
    if (!pile) return;
    // A full pile holds the timer where it is until somebody takes an item.
    if (pile->Count() >= productionCapacity) return;

    productionTimer += engine::Time::DeltaTime();
    if (productionTimer < productionInterval) return;
    // The surplus is dropped: one item per frame at most, however long the frame.
    productionTimer = 0.0f;

    PoolManager* pools = PoolManager::Instance();
    if (!pools) return;
    pile->AddObject(pools->SpawnObject(PoolManager::kFoodPool));
}

} // namespace Marblequay::Velvetorchid
