/*
 * Takes items off a tower, lets them hop into the bin and returns them to their pool on landing.
 * Update serves the player on a cooldown with sounds, ThrowToBin serves the tower it is given at
 * once and silently, and both end in Throw. An item leaves the tower before its hop starts, so the
 * completion callback is what brings it back to the pool.
 */
#include "game/Scripts/Interactables/TrashBin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/AudioID.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/WobblingStack.h"

namespace Marblequay::Velvetorchid {

namespace {
constexpr float kJumpPower = 5.0f;
constexpr int kJumps = 1;
constexpr float kJumpDuration = 0.5f;

void PlaySfx(AudioID id) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(id, false);
}
} // namespace

void TrashBin::Update() {
    PlayerController* player = Player();
    if (!player) return;
    // Counts down only while the player is here; what is left carries over to the next visit.
    throwCooldown -= engine::Time::DeltaTime();
    if (throwCooldown > 0) return;
    // Set before the tower is looked at, so an empty tower also uses up an interval. At the
    // default interval of 0 the bin tries one item per frame.
    throwCooldown = throwInterval;

    WobblingStack* stack = player->Stack();
    if (!stack) return;
    engine::Transform* item = stack->RemoveFromStack();
    if (!item) return;
    PlaySfx(AudioID::Trash);
    // This end point is given in the bin's local space and turns with it, while ThrowToBin aims
    // one unit up the world's y axis.
    Throw(*item, transform().TransformPoint(throwOffset), true);
}

void TrashBin::ThrowToBin(WobblingStack* stack) {
    if (!stack) return;
    engine::Transform* item = stack->RemoveFromStack();
    if (!item) return;
    Throw(*item, transform().Position() + engine::Vector3(0, 1, 0), false);
}

void TrashBin::Throw(engine::Transform& item, const engine::Vector3& end, bool withSound) {
    // The object may be destroyed during the hop; the Ref then yields null and nothing is
    // returned, though the landing sound still plays.
    engine::Ref<engine::GameObject> thrown(&item.gameObject());
    engine::Tweens::Jump(item, end, kJumpPower, kJumps, kJumpDuration).OnComplete([thrown, withSound] {
        // Back to the pool named like the item, so food and packages find their own pools.
        if (PoolManager* pools = PoolManager::Instance())
            if (engine::GameObject* go = thrown.Get()) pools->ReturnObject(go);
        if (withSound) PlaySfx(AudioID::Bin);
    });
}

void TrashBin::Describe(engine::FieldSet<TrashBin>& f) {
    f.Include<Interactable>()
        .Field("throwInterval", &TrashBin::throwInterval)
        .Field("throwOffset", &TrashBin::throwOffset)
        .Field("throwCooldown", &TrashBin::throwCooldown);
}

ENGINE_REGISTER_COMPONENT(TrashBin)

} // namespace Marblequay::Velvetorchid
