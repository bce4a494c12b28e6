/*
 * Runs one restaurant scene around a single saved record. Awake loads the record under the scene's
 * name, puts its values in range and spawns its employees; Start then finds the piles and stacks,
 * re-applies the bought pieces, sets up the pay zone and shows the money. Prices are derived from
 * the level or count in the record, and both kinds of purchase change record and scene before
 * saving. Events tell listeners about upgrades and unlock progress. Sound, interface and pay zone
 * may be missing: each is then warned about once and the game goes on.
 */
#include "game/Scripts/Core/RestaurantManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/audio/AudioClips.h"
#include "game/Scripts/Core/AudioID.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/NumberText.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Interactables/TrashBin.h"
#include "game/Scripts/UI/UIManager.h"
#include "game/Scripts/Unlockables/Unlockable.h"
#include "game/Scripts/Unlockables/UnlockableBuyer.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(RestaurantManager)

void RestaurantManager::Describe(engine::FieldSet<RestaurantManager>& f) {
    // Lists the configuration fields only; the record and the registries are filled at run time by
    // Awake and Start.
    f.Field("baseUpgradePrice", &RestaurantManager::baseUpgradePrice)
        .Field("upgradeGrowthFactor", &RestaurantManager::upgradeGrowthFactor)
        .Field("baseUnlockPrice", &RestaurantManager::baseUnlockPrice)
        .Field("unlockGrowthFactor", &RestaurantManager::unlockGrowthFactor)
        .Field("startingMoney", &RestaurantManager::startingMoney)
        .Field("foodOffset", &RestaurantManager::foodOffset)
        .Field("trashOffset", &RestaurantManager::trashOffset)
        .Field("packageOffset", &RestaurantManager::packageOffset)
        .Field("employeePoint", &RestaurantManager::employeePoint)
        .Field("employeeTemplate", &RestaurantManager::employeeTemplate)
        .Field("employeeSpawnRadius", &RestaurantManager::employeeSpawnRadius)
        .Field("unlockParticle", &RestaurantManager::unlockParticle)
        .Field("backgroundMusic", &RestaurantManager::backgroundMusic)
        .Field("unlockableBuyer", &RestaurantManager::unlockableBuyer)
        .Field("unlockables", &RestaurantManager::unlockables);
}

// RestaurantData has no default constructor, so the record starts as an empty placeholder until
// Awake replaces it.
RestaurantManager::RestaurantManager() : data_("", 0) {}

// ---- creation and start-up ----

void RestaurantManager::Awake() {
    // A second manager leaves before it loads a record or spawns employees, so the first one's
    // state stays the only one. An empty reference, as after the earlier manager was destroyed,
    // lets this one take over.
    if (instance_ && instance_.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    // The scene name is also the save file's name, so it must be set before LoadRestaurantData
    // uses it.
    restaurantID_ = engine::SceneManager::GetActiveScene().Name();
    LoadRestaurantData();
    RestoreEmployee();
}

void RestaurantManager::LoadRestaurantData() {
    // LoadData gives none for a missing file as well as for one it could not load; both start a
    // new record with startingMoney.
    if (auto loaded = SaveSystem::LoadData(restaurantID_))
        data_ = *loaded;
    else
        data_ = RestaurantData(restaurantID_, startingMoney);
    SanitizeRecord();
}

// Here rather than in the reader: the file format carries any value the formatter wrote, and it is
// the restaurant that knows what they mean. The next save writes the values as used.
void RestaurantManager::SanitizeRecord() {
    // Negative levels and counts become 0. Money is not in the list, so a negative balance is kept
    // as loaded.
    for (int32_t* count : {&data_.EmployeeSpeed, &data_.EmployeeCapacity, &data_.EmployeeAmount, &data_.PlayerSpeed,
                           &data_.PlayerCapacity, &data_.Profit, &data_.UnlockCount, &data_.PaidAmount,
                           &data_.TutorialProgress})
        *count = std::max(*count, 0);
    // RestoreEmployee spawns one object per counted employee, so the cap has to be applied before
    // it runs.
    if (data_.EmployeeAmount > kMaxEmployees) {
        engine::Log::Warning("The save asks for " + std::to_string(data_.EmployeeAmount) + " employees; hiring " +
                             std::to_string(kMaxEmployees) + ", the most a restaurant holds");
        data_.EmployeeAmount = kMaxEmployees;
    }
}

void RestaurantManager::RestoreEmployee() {
    // Spawns without raising EmployeeAmount, because the record already counts these employees;
    // PurchaseUpgrade raises it for a new one.
    for (int32_t i = 0; i < data_.EmployeeAmount; ++i) SpawnEmployee();
}

void RestaurantManager::SpawnEmployee() {
    engine::Transform* point = employeePoint.Get();
    engine::Vector3 base = point ? point->Position() : engine::Vector3(0);
    engine::Quaternion rotation = point ? point->Rotation() : engine::Math::Identity();
    // Picks a point in a flat disc around the employee point. The circle's y goes to world z, so
    // the height stays that of the point: with radius 3, (0.5, -0.2) shifts the spawn by 1.5 in x
    // and -0.6 in z.
    engine::Vector2 offset = engine::Random::InsideUnitCircle() * employeeSpawnRadius;
    engine::Instantiate(employeeTemplate, base + engine::Vector3(offset.x, 0, offset.y), rotation);
}

void RestaurantManager::Start() {
    // The registries come first because RestoreUnlockables can raise OnUnlock, and a listener that
    // asks for piles or stacks should find them filled.
    GatherRegistries();
    RestoreUnlockables();
    // A change of zero leaves the balance alone and only makes the interface show the loaded
    // money.
    AdjustMoney(0);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayBGM(engine::AudioClips::Find(backgroundMusic), true, true);
    else if (!warnedNoSound_) {
        warnedNoSound_ = true;
        engine::Log::Warning("No sound service in the scene; the restaurant plays silently.");
    }
}

void RestaurantManager::GatherRegistries() {
    for (ObjectPile* pile : engine::FindObjectsOfType<ObjectPile>(true)) {
        switch (pile->GetStackType()) {
        case StackType::Food: foodPiles_.emplace_back(pile); break;
        case StackType::Trash: trashPiles_.emplace_back(pile); break;
        // There is one package slot, not a list: with several package piles the last one found
        // stays. The package stack below works the same way.
        case StackType::Package: packagePile_ = pile; break;
        default: break;
        }
    }
    trashBin_ = engine::FindObjectOfType<Marblequay::Velvetorchid::TrashBin>(true);
    for (ObjectStack* stack : engine::FindObjectsOfType<ObjectStack>(true)) {
        if (stack->GetStackType() == StackType::Package)
            packageStack_ = stack;
        else if (stack->GetStackType() == StackType::Food)
            foodStacks_.emplace_back(stack);
    }
}

void RestaurantManager::RestoreUnlockables() {
    // A list of only empty entries is no list at all: UpdateUnlockableBuyer says so once.
    if (HasPresentUnlockable()) {
        // A count saved by a scene with a longer list restores this list and no more.
        size_t bought = std::min(static_cast<size_t>(std::max(data_.UnlockCount, 0)), unlockables.size());
        // Bought entries are always the first ones of the list, so the count alone tells which to
        // restore: a count of 3 restores positions 0, 1 and 2.
        for (size_t i = 0; i < bought; ++i) {
            if (Unlockable* entry = unlockables[i].Get())
                entry->Unlock(false);
            else
                WarnEmptyEntry(static_cast<int64_t>(i));
        }
    }
    // Runs for a list without entries too, since the warning about that is given there.
    UpdateUnlockableBuyer();
}

bool RestaurantManager::HasPresentUnlockable() const {
    for (const auto& entry : unlockables)
        if (entry) return true;
    return false;
}

Unlockable* RestaurantManager::EntryAt(int32_t position) const {
    // The negative test comes before the cast, which would turn -1 into a huge unsigned index.
    if (position < 0 || static_cast<size_t>(position) >= unlockables.size()) return nullptr;
    return unlockables[static_cast<size_t>(position)].Get();
}

void RestaurantManager::WarnEmptyEntry(int64_t position) const {
    engine::Log::Warning("The unlockable at position " + std::to_string(position) +
                         " of the unlock list is empty and is skipped.");
}

void RestaurantManager::UpdateUnlockableBuyer() {
    // Leaving here also guarantees that length is above zero for the division at the end.
    // IsUnlocked and OnUnlock are not touched in this case.
    if (!HasPresentUnlockable()) {
        engine::Log::Warning(
            "There are no unlockables present in the scene! Please add the necessary unlockable items to proceed.");
        return;
    }
    UnlockableBuyer* buyer = unlockableBuyer.Get();
    if (!buyer && !warnedNoBuyer_) {
        warnedNoBuyer_ = true;
        engine::Log::Warning("No pay zone in the scene; the unlockables cannot be paid for.");
    }
    const size_t length = unlockables.size();
    // The number of bought entries is also the position of the next one for sale: with 2 of 4
    // bought, the entry at position 2 is offered.
    const int32_t count = data_.UnlockCount;
    if (static_cast<int64_t>(count) < static_cast<int64_t>(length)) {
        Unlockable* entry = EntryAt(count);
        if (!entry) WarnEmptyEntry(count);
        if (buyer) {
            // An empty entry is still sold at its price; the zone stays where the last piece left it.
            if (entry) buyer->transform().SetPosition(entry->GetBuyingPoint());
            // Passing PaidAmount carries a part payment from the record into the zone, so it
            // survives a reload.
            buyer->Initialize(entry, GetUnlockPrice(count), data_.PaidAmount);
        }
    } else {
        // Nothing in this class sets the flag back to false, so a record that once had everything
        // bought keeps it even if the list later grows.
        data_.IsUnlocked = true;
        if (buyer) buyer->gameObject().SetActive(false);
    }
    // Listeners get the bought share from 0 to 1, for example 0.75 for 3 of 4 entries.
    if (OnUnlock.Count() > 0) {
        // A count beyond the list reads as everything bought.
        float bought = static_cast<float>(std::min(static_cast<size_t>(std::max(count, 0)), length));
        OnUnlock.Invoke(bought / static_cast<float>(length));
    }
}

int32_t RestaurantManager::GetUnlockPrice(int32_t n) const {
    // Unlock prices move in steps of 5, upgrade prices in steps of 50.
    return GrowthPrice(baseUnlockPrice, unlockGrowthFactor, n, 5);
}

// ---- money ----

void RestaurantManager::AdjustMoney(int32_t change) {
    // The sum is 64-bit, so a balance beyond the range of the 32-bit change is kept. Nothing here
    // stops a negative change from taking the balance below zero.
    data_.Money += static_cast<int64_t>(change);
    if (UIManager* ui = UIManager::Instance())
        ui->UpdateMoneyDisplay(GetFormattedMoney(data_.Money));
    else if (!warnedNoInterface_) {
        warnedNoInterface_ = true;
        engine::Log::Warning("No interface manager in the scene; money is not shown.");
    }
}

std::string RestaurantManager::GetFormattedMoney(int64_t money) {
    // Negative amounts also leave here, so -5000 is shown in full without a suffix.
    if (money <= 999) return std::to_string(money);
    const char* suffix;
    float divisor;
    if (money < 1000000LL) {
        suffix = "k";
        divisor = 1000.0f;
    } else if (money < 1000000000LL) {
        suffix = "m";
        divisor = 1000000.0f;
    } else if (money < 1000000000000LL) {
        suffix = "b";
        divisor = 1000000000.0f;
    } else {
        // The last suffix has no upper bound: 10^15 becomes 1000 with "t".
        suffix = "t";
        divisor = 1e12f;
    }
    return NumberText::UpToTwoDecimals(static_cast<float>(money) / divisor) + suffix;
}

float RestaurantManager::GetStackOffset(StackType stackType) const {
    switch (stackType) {
    case StackType::Food: return foodOffset;
    case StackType::Trash: return trashOffset;
    case StackType::Package: return packageOffset;
    default: return 0.0f;
    }
}

// ---- upgrades ----

int32_t RestaurantManager::GrowthPrice(int32_t basePrice, float growth, int32_t n, int32_t multiple) {
    float g = powf(growth, static_cast<float>(n));
    float a = g * static_cast<float>(basePrice);
    // Rounding to a whole number first can decide the step. With 75, growth 1.1 and n = 1 the
    // product is 82.5, which goes to the even 82, then 16.4 steps become 16 and the price is 80;
    // 83 would have given 85.
    float r = std::nearbyint(a);
    float q = r / static_cast<float>(multiple);
    // Halves go to the even step here too: 250 at growth 1.5 and level 1 is 375, or 7.5 steps of
    // 50, which becomes 8 steps and a price of 400.
    double steps = std::nearbyint(static_cast<double>(q));
    // In double the product can pass the 32-bit range and still be compared exactly. The negated
    // test also sends a NaN to the upper limit. With the default upgrade values, level 40 is the
    // first to be held there.
    double price = steps * multiple;
    // Far levels leave the 32-bit range: hold them at its ends instead of converting out of range.
    if (!(price < 2147483647.0)) return std::numeric_limits<int32_t>::max();
    if (!(price > -2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(price);
}

int32_t RestaurantManager::GetUpgradeLevel(Upgrade upgrade) const {
    const int32_t* level = data_.LevelOf(upgrade);
    // A value outside the enum reads as level 0 and is therefore priced at the base price.
    return level ? *level : 0;
}

int32_t RestaurantManager::GetUpgradePrice(Upgrade upgrade) const {
    return GrowthPrice(baseUpgradePrice, upgradeGrowthFactor, GetUpgradeLevel(upgrade), 50);
}

void RestaurantManager::PurchaseUpgrade(Upgrade upgrade) {
    // The price must be read before the level goes up, or the player would pay for the next level.
    int32_t price = GetUpgradePrice(upgrade);
    // Negating the lowest price would overflow; the money change is 32-bit by design.
    AdjustMoney(price == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -price);
    if (int32_t* level = data_.LevelOf(upgrade)) ++*level;
    // The level was raised just above, so this one spawn keeps the scene in step with the count
    // that RestoreEmployee will use after a reload.
    if (upgrade == Upgrade::EmployeeAmount) SpawnEmployee();
    PlayEffect(AudioID::Kaching);
    // Money and level are both changed by now, so one file holds the whole purchase. Listeners are
    // called afterwards and read the new level and price.
    SaveRestaurantData();
    OnUpgrade.Invoke();
}

// ---- saving, scene changes, test inputs ----

bool RestaurantManager::SaveRestaurantData() { return SaveSystem::SaveData(data_, restaurantID_); }

void RestaurantManager::PlayEffect(AudioID audioID) {
    // Shares its warning flag with Start, so a scene without sound is reported once in total.
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(audioID, false);
    else if (!warnedNoSound_) {
        warnedNoSound_ = true;
        engine::Log::Warning("No sound service in the scene; the restaurant plays silently.");
    }
}

// Takes no money and does not compare PaidAmount with the price; it completes the purchase of the
// current entry whatever has been paid.
bool RestaurantManager::BuyUnlockable() {
    if (!HasPresentUnlockable()) return false;
    const int32_t count = data_.UnlockCount;
    if (static_cast<int64_t>(count) >= static_cast<int64_t>(unlockables.size())) return false;
    if (Unlockable* entry = EntryAt(count)) {
        entry->Unlock(true);
        if (engine::ParticleSystem* particle = unlockParticle.Get()) {
            // The effect is moved to the new piece before it plays, as one particle system serves
            // the whole list.
            particle->transform().SetPosition(entry->transform().Position());
            particle->Play();
        }
    } else {
        WarnEmptyEntry(count);
    }
    PlayEffect(AudioID::Magical);
    // Both values must change before UpdateUnlockableBuyer reads them; an old PaidAmount would
    // count towards the next entry. An empty entry advances the count too, so it cannot block the
    // list.
    data_.UnlockCount = count + 1;
    data_.PaidAmount = 0;
    UpdateUnlockableBuyer();
    // Saving comes after the update, which may have set IsUnlocked for the last entry.
    SaveRestaurantData();
    return true;
}

void RestaurantManager::LoadRestaurant(int32_t index) {
    if (index == engine::SceneManager::GetActiveScene().BuildIndex()) return;
    // The record is written when this runs, not when the change is requested, so it holds the
    // values of that moment. It must precede LoadScene because the record lives in this scene's
    // component.
    auto change = [this, index] {
        // The restaurant left behind keeps only what is on disk: a run that lost it has failed.
        if (!SaveRestaurantData()) engine::Application::MarkFailed();
        engine::SceneManager::LoadScene(index);
    };
    if (UIManager* ui = UIManager::Instance()) {
        ui->FadeOutScreen(change);
        return;
    }
    if (!warnedNoInterface_) {
        warnedNoInterface_ = true;
        engine::Log::Warning("No interface manager in the scene; changing restaurant without a fade.");
    }
    change();
}

void RestaurantManager::Update() {
    // The return means that a frame with both test buttons pressed only adds money.
    if (engine::Input::GetButtonDown("TestMoney")) {
        AdjustMoney(10000);
        SaveRestaurantData();
        PlayEffect(AudioID::Kaching);
        engine::Log::Info("Added 10,000 Money for testing purposes. Please remove on build!");
        return;
    }
    if (engine::Input::GetButtonDown("InstantUnlock")) {
        if (BuyUnlockable()) engine::Log::Info("Purchased current unlockable for testing purposes. Please remove on build!");
    }
}

void RestaurantManager::OnDisable() {
    // A duplicate that removed itself takes no part, not even here.
    if (instance_.Get() == this) engine::Tweens::KillAll(false);
}

void RestaurantManager::OnApplicationPause(bool paused) {
    // Saves on entering the pause, not on leaving it. A failure here does not mark the run as
    // failed, unlike one on quitting or changing restaurant.
    if (paused) SaveRestaurantData();
}

void RestaurantManager::OnApplicationQuit() {
    if (!SaveRestaurantData()) engine::Application::MarkFailed();
}

} // namespace Marblequay::Velvetorchid
