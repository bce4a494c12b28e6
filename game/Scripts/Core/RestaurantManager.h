#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "game/Scripts/Core/AudioID.h"
#include "game/Scripts/Core/RestaurantData.h"
#include "game/Scripts/Core/Upgrade.h"
#include "game/Scripts/StackType.h"

namespace engine {
class ParticleSystem;
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class ObjectPile;
class ObjectStack;
class TrashBin;
class Unlockable;
class UnlockableBuyer;

// The centre of a restaurant scene: owns the saved record, money, prices, registries of piles and
// stacks, employees, and the moves between restaurants.
class RestaurantManager : public engine::Component {
public:
    RestaurantManager();

    // The scene's manager; none once its object is destroyed.
    static RestaurantManager* Instance() { return instance_.Get(); }

    engine::Event<> OnUpgrade;
    engine::Event<float> OnUnlock;

    void AdjustMoney(int32_t change);
    int64_t GetMoney() const { return data_.Money; }
    static std::string GetFormattedMoney(int64_t money);
    float GetStackOffset(StackType stackType) const;
    void LoadRestaurant(int32_t index);
    // Buys the current entry of the unlock list; false when nothing is left to buy.
    bool BuyUnlockable();
    // Price of the unlock list's entry at position n (n entries bought).
    int32_t GetUnlockPrice(int32_t n) const;
    // The record's count of bought entries and whether every entry is bought.
    int32_t UnlockCount() const { return data_.UnlockCount; }
    bool IsUnlocked() const { return data_.IsUnlocked; }
    const std::vector<engine::Ref<Unlockable>>& Unlockables() const { return unlockables; }
    UnlockableBuyer* GetUnlockableBuyer() const { return unlockableBuyer.Get(); }

    int32_t PaidAmount() const { return data_.PaidAmount; }
    void SetPaidAmount(int32_t amount) { data_.PaidAmount = amount; }
    int32_t TutorialProgress() const { return data_.TutorialProgress; }
    void SetTutorialProgress(int32_t progress) { data_.TutorialProgress = progress; }

    int32_t GetUpgradeLevel(Upgrade upgrade) const;
    int32_t GetUpgradePrice(Upgrade upgrade) const;
    void PurchaseUpgrade(Upgrade upgrade);
    // basePrice * growth^n, rounded halves to even, then to a multiple of `multiple`; in single
    // precision, saturating at the 32-bit limits.
    static int32_t GrowthPrice(int32_t basePrice, float growth, int32_t n, int32_t multiple);

    const std::vector<engine::Ref<ObjectPile>>& TrashPiles() const { return trashPiles_; }
    const std::vector<engine::Ref<ObjectPile>>& FoodPiles() const { return foodPiles_; }
    const std::vector<engine::Ref<ObjectStack>>& FoodStacks() const { return foodStacks_; }
    ObjectPile* PackagePile() const { return packagePile_.Get(); }
    ObjectStack* PackageStack() const { return packageStack_.Get(); }
    Marblequay::Velvetorchid::TrashBin* TrashBin() const { return trashBin_.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void Describe(engine::FieldSet<RestaurantManager>& f);

private:
    void LoadRestaurantData();
    // Values a damaged or hand-made record may hold that the restaurant cannot use as they are.
    void SanitizeRecord();
    void RestoreEmployee();
    void SpawnEmployee();
    // False, with the reason logged, when the record could not be written.
    bool SaveRestaurantData();
    void GatherRegistries();
    // Re-applies the bought pieces without animation and places the pay zone.
    void RestoreUnlockables();
    // Moves the pay zone to the current entry with its price, or closes the list; raises OnUnlock.
    void UpdateUnlockableBuyer();
    bool HasPresentUnlockable() const;
    // The entry at `position`, or null when it is empty or outside the list.
    Unlockable* EntryAt(int32_t position) const;
    void WarnEmptyEntry(int64_t position) const;
    void PlayEffect(AudioID audioID);

    static inline engine::Ref<RestaurantManager> instance_;
    // More employees than any restaurant has room for; a record asking for more is damaged.
    static constexpr int32_t kMaxEmployees = 50;

    int32_t baseUpgradePrice = 250;
    float upgradeGrowthFactor = 1.5f;
    int32_t baseUnlockPrice = 75;
    float unlockGrowthFactor = 1.1f;
    int64_t startingMoney = 1000;
    float foodOffset = 0.35f;
    float trashOffset = 0.18f;
    float packageOffset = 0.3f;
    engine::Ref<engine::Transform> employeePoint;
    engine::Prefab employeeTemplate;
    float employeeSpawnRadius = 3.0f;
    engine::Ref<engine::ParticleSystem> unlockParticle;
    std::string backgroundMusic;
    engine::Ref<UnlockableBuyer> unlockableBuyer;
    std::vector<engine::Ref<Unlockable>> unlockables;

    std::vector<engine::Ref<ObjectPile>> trashPiles_;
    std::vector<engine::Ref<ObjectPile>> foodPiles_;
    std::vector<engine::Ref<ObjectStack>> foodStacks_;
    engine::Ref<ObjectPile> packagePile_;
    engine::Ref<ObjectStack> packageStack_;
    engine::Ref<Marblequay::Velvetorchid::TrashBin> trashBin_;

    RestaurantData data_;
    std::string restaurantID_;
    bool warnedNoInterface_ = false;
    bool warnedNoSound_ = false;
    bool warnedNoBuyer_ = false;
};

} // namespace Marblequay::Velvetorchid
