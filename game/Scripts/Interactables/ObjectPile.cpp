/*
 * Holds items in a list, bottom first, and sets each new one on a grid centred on the pile. Awake
 * works out the centre and Start then replaces the layer height; items are placed once, on being
 * added, and are not laid out again when the spacing changes. Update runs a timer while the player
 * is in the zone and calls the virtual Drop, which by default moves the top item to the player's
 * tower. RemoveAndStackObject bypasses that timer.
 */
#include "game/Scripts/Interactables/ObjectPile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/AudioID.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/WobblingStack.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(ObjectPile)

void ObjectPile::Describe(engine::FieldSet<ObjectPile>& f) {
    f.Include<Interactable>()
        .Field("stackType", &ObjectPile::stackType)
        .Field("length", &ObjectPile::length)
        .Field("width", &ObjectPile::width)
        .Field("spacing", &ObjectPile::spacing)
        .Field("dropInterval", &ObjectPile::dropInterval);
}

ObjectPile::ObjectPile() {
    // A full money pile shows 120; other piles stay well below.
    objects.reserve(128);
}

void ObjectPile::Awake() {
    Interactable::Awake();
    // Half the distance between the first and last place: with length 2 and spacing.x 0.5 this is
    // 0.25, so the columns lie at -0.25 and +0.25.
    pileCenter = engine::Vector3(static_cast<float>(length - 1) * spacing.x * 0.5f, 0.0f,
                                 static_cast<float>(width - 1) * spacing.z * 0.5f);
}

void ObjectPile::Start() {
    Interactable::Start();
    RestaurantManager* manager = RestaurantManager::Instance();
    // Overrides the scene's layer height. The centre worked out in Awake uses only x and z, so it
    // stays valid.
    spacing.y = manager ? manager->GetStackOffset(stackType) : 0.0f;
}

engine::Vector3 ObjectPile::PeakPoint() const {
    return transform().Position() + engine::Vector3(0.0f, spacing.y * static_cast<float>(Count()), 0.0f);
}

void ObjectPile::AddObject(engine::GameObject* obj) {
    if (obj) AddObject(*obj);
}

void ObjectPile::AddObject(engine::GameObject& obj) {
    objects.emplace_back(&obj);
    ArrangeAddedObject();
}

void ObjectPile::ArrangeAddedObject() {
    // The new item is already in the list, so the last index is its place.
    const int32_t i = Count() - 1;
    engine::GameObject* item = objects.back().Get();
    if (!item) return;
    // Along the world axes: turning the pile does not turn its grid. A grid without rows or
    // columns is a scene mistake; it piles as one column rather than dividing by zero.
    const int32_t rowLength = length > 0 ? length : 1;
    const int32_t rows = width > 0 ? width : 1;
    // Fills a row, then the next row, then a new layer. On a 2 by 2 grid index 5 gives column 1,
    // layer 1 and row 0.
    const engine::Vector3 offset(spacing.x * static_cast<float>(i % rowLength) - pileCenter.x,
                                 spacing.y * static_cast<float>(i / (rowLength * rows)),
                                 spacing.z * static_cast<float>((i / rowLength) % rows) - pileCenter.z);
    item->transform().SetPosition(transform().Position() + offset);
}

engine::GameObject* ObjectPile::PopTop() {
    if (objects.empty()) return nullptr;
    // The entry is removed even if its object has been destroyed, so null can also come from a
    // pile that was not empty.
    engine::GameObject* top = objects.back().Get();
    objects.pop_back();
    return top;
}

void ObjectPile::Update() {
    Interactable::Update();
    if (!Player() || Count() == 0) return;
    // Time gathered so far is kept while the player is away or the pile is empty. Any surplus over
    // the interval is dropped, so at most one item goes per frame.
    dropTimer += engine::Time::DeltaTime();
    if (dropTimer < dropInterval) return;
    dropTimer = 0.0f;
    Drop();
}

void ObjectPile::Drop() {
    PlayerController* player = Player();
    WobblingStack* tower = player ? player->Stack() : nullptr;
    if (!tower) return;
    // A tower of kind None accepts any item; otherwise the kinds must match.
    if (tower->GetStackType() != StackType::None && tower->GetStackType() != stackType) return;
    if (tower->Height() >= player->Capacity()) return;
    // Popped only after the tower has passed every test, since a popped item is no longer tracked
    // by the pile.
    engine::GameObject* item = PopTop();
    if (!item) return;
    tower->AddToStack(item->transform(), stackType);
    PlayObjectSound();
}

void ObjectPile::RemoveAndStackObject(WobblingStack* stack) {
    if (!stack) return;
    if (engine::GameObject* item = PopTop()) stack->AddToStack(item->transform(), stackType);
}

void ObjectPile::PlayObjectSound() const {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    switch (stackType) {
    case StackType::Food:
    case StackType::Package: audio->PlaySFX(AudioID::Pop, false); break;
    case StackType::Trash: audio->PlaySFX(AudioID::Trash, false); break;
    case StackType::None: break;
    }
}

} // namespace Marblequay::Velvetorchid
