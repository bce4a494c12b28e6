#pragma once
#include <cstdint>

#include "engine/routine/Routine.h"
#include "game/Scripts/Interactables/ObjectPile.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace Marblequay::Velvetorchid {

// A pile of money bundles beside a counter, window or table, one unit each. Up to maxPile bundles
// show; the rest is counted unseen. Stepping onto it moves the money into the restaurant's total.
class MoneyPile : public ObjectPile {
public:
    // One unit of money: a bundle from the "Money" pool while there is room to show it, else (or
    // when the pool lends none) a hidden unit. Starts a collection if the player stands here idle.
    void AddMoney();
    // That many units, one by one.
    void AddMoney(int32_t units);

    bool IsCollectingMoney() const { return isCollectingMoney; }
    int32_t HiddenMoney() const { return hiddenMoney; }
    int32_t MaxPile() const { return maxPile; }
    int32_t CollectMultiplier() const { return collectMultiplier; }
    // Bundles taken per collection step: more while the pile is large.
    int32_t CollectRate() const { return Count() < 9 ? 1 : collectMultiplier; }

    void OnPlayerEnter() override;
    // Money piles keep the layer spacing of the scene.
    void Start() override { Interactable::Start(); }

    static void Describe(engine::FieldSet<MoneyPile>& f);

protected:
    // A bundle flying to the player, only a picture of the collection.
    void Drop() override;

private:
    engine::Routine CollectMoney();

    int32_t maxPile = 120;
    int32_t collectMultiplier = 2;
    bool isCollectingMoney = false;
    int32_t hiddenMoney = 0;
};

} // namespace Marblequay::Velvetorchid
