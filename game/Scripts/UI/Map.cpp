/*
 * Locks or opens the restaurant buttons of the map panel and loads the restaurant that is pressed.
 * Awake records the buttons' sprites, OnEnable picks between those and the lock, and Start
 * attaches the click handlers that OnDestroy removes.
 */
#include "game/Scripts/UI/Map.h"

#include "engine/core/SceneManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(Map)

void Map::Describe(engine::FieldSet<Map>& f) {
    f.Field("mapButtons", &Map::mapButtons).Field("lockedSprite", &Map::lockedSprite);
}

bool Map::IsUnlocked(int32_t buildIndex) {
    if (buildIndex == 1) return true;
    // With 4 scenes in the build list, 2 and 3 go on to the save check, while 0 and 4 are refused.
    // Index 3 then depends on the save "Restaurant02".
    if (buildIndex < 1 || buildIndex >= engine::SceneManager::SceneCountInBuildSettings()) return false;
    // A predecessor whose save cannot be read counts as not complete.
    const auto previous = SaveSystem::LoadData("Restaurant0" + std::to_string(buildIndex - 1));
    return previous && previous->IsUnlocked;
}

void Map::Awake() {
    // Has to run before OnEnable puts lockedSprite on a button, or the lock would be recorded as
    // that button's own sprite.
    mapButtonSprites.clear();
    for (const auto& button : mapButtons) {
        const engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr;
        // A missing button or image still adds an empty entry, which keeps index i in step with
        // mapButtons.
        mapButtonSprites.push_back(image ? image->Sprite() : std::string());
    }
}

void Map::OnEnable() {
    for (size_t i = 0; i < mapButtons.size(); ++i) {
        engine::Button* button = mapButtons[i].Get();
        if (!button) continue;
        // Saves are read again each time the panel is enabled, so progress saved since the last
        // opening shows.
        const bool unlocked = IsUnlocked(static_cast<int32_t>(i) + 1);
        button->SetInteractable(unlocked);
        if (engine::Image* image = button->GetComponent<engine::Image>())
            image->SetSprite(unlocked ? mapButtonSprites[i] : lockedSprite);
    }
}

void Map::Start() {
    for (size_t i = 0; i < mapButtons.size(); ++i) {
        engine::Button* button = mapButtons[i].Get();
        if (!button) continue;
        const int32_t buildIndex = static_cast<int32_t>(i) + 1;
        // buildIndex is captured by value, so each handler keeps its own number.
        button->onClick.Add(this, [this, buildIndex] {
            gameObject().SetActive(false);
            if (RestaurantManager* manager = RestaurantManager::Instance()) manager->LoadRestaurant(buildIndex);
        });
    }
}

void Map::OnDestroy() {
    // Buttons that outlive the panel must not call into it.
    for (const auto& button : mapButtons)
        if (button) button->onClick.Remove(this);
}

} // namespace Marblequay::Velvetorchid
