#include "game/Scripts/Interactables/ObjectStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/AudioID.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/WobblingStack.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(ObjectStack)

void ObjectStack::Describe(engine::FieldSet<ObjectStack>& f) {
    f.Include<Interactable>()
        .Field("stackType", &ObjectStack::stackType)
        .Field("stackInterval", &ObjectStack::stackInterval);
}

ObjectStack::ObjectStack() {
    // A fully upgraded counter holds a few dozen; growing the list later is rare.
    objects.reserve(64);
}

void ObjectStack::Start() {
    Interactable::Start();
    RestaurantManager* manager = RestaurantManager::Instance();
    stackOffset = manager ? manager->GetStackOffset(stackType) : 0.0f;
}

void ObjectStack::Update() {
    Interactable::Update();
    stackTimer += engine::Time::DeltaTime();
    if (stackTimer < stackInterval) return;
    // The timer runs and resets whether or not anyone stands here; the surplus is dropped.
    stackTimer = 0.0f;

    PlayerController* player = Player();
    if (!player) return;
    WobblingStack* tower = player->Stack();
    if (!tower) return;
    if (tower->GetStackType() != stackType || tower->Count() == 0 || Count() >= maxStack) return;

    engine::Transform* item = tower->RemoveFromStack();
    if (!item) return;
    AddToStack(item->gameObject());
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(AudioID::Pop, false);
}

void ObjectStack::AddToStack(engine::GameObject& obj) {
    objects.emplace_back(&obj);
    const float level = static_cast<float>(Count() - 1);
    // Straight up in the world, whatever way the counter is turned.
    engine::Vector3 end = transform().Position() + engine::Vector3(0.0f, stackOffset * level, 0.0f);
    engine::Tweens::Jump(obj.transform(), end, 5.0f, 1, 0.3f);
}

engine::Transform* ObjectStack::RemoveFromStack() {
    if (objects.empty()) return nullptr;
    engine::GameObject* top = objects.back().Get();
    objects.pop_back();
    if (!top) return nullptr;
    // An item still hopping in is handed over from where it is now.
    engine::Tweens::Kill(&top->transform(), false);
    return &top->transform();
}

} // namespace Marblequay::Velvetorchid
