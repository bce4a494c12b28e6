/*
 * Lets a player standing in the pay zone buy a piece in instalments. Initialize sets the piece,
 * its price and the amount already paid; OnPlayerEnter starts Pay, which takes a step of money per
 * interval until the player leaves, the money runs out or the price is met. Meeting the price has
 * the restaurant manager buy the piece. UpdatePayment keeps manager, bar and label on the same
 * paid amount, while LateUpdate separately turns the zone with the camera.
 */
#include "game/Scripts/Unlockables/UnlockableBuyer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/AudioID.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Unlockables/Unlockable.h"

namespace Marblequay::Velvetorchid {

void UnlockableBuyer::Initialize(Unlockable* unlockable_, int32_t unlockPrice_, int32_t paidAmount_) {
    unlockable = unlockable_;
    unlockPrice = unlockPrice_;
    paidAmount = paidAmount_;
    // Adding 0 leaves the amount alone but draws the bar and label for the new piece.
    UpdatePayment(0);
}

void UnlockableBuyer::OnPlayerEnter() { StartCoroutine(Pay()); }

void UnlockableBuyer::Start() { mainCamera = engine::Camera::Main(); }

// Brings the angle into 0 to 360, then snaps it to a quarter turn: -30 becomes 330, and 330 / 90 =
// 3.67 rounds to 4, giving 360. Halfway angles go to the even quarter, so 45 gives 0 and 135 gives
// 180.
float UnlockableBuyer::FacingYaw(float cameraYaw) {
    float a = cameraYaw - std::floor(cameraYaw / 360.0f) * 360.0f;
    a = engine::Math::Clamp(a, 0.0f, 360.0f);
    return engine::Math::RoundHalfEvenToFloat(a / 90.0f) * 90.0f;
}

void UnlockableBuyer::LateUpdate() {
    if (!mainCamera) return;
    float yaw = FacingYaw(mainCamera->transform().EulerAngles().y);
    transform().SetRotation(engine::Math::Euler(0.0f, yaw, 0.0f));
}

// Spreads the price over payingTime: interval 0.05, price 1000 and time 2 give 25 per step. With
// only 12 money left the step is 12; a price of 10 gives 0.25, which is raised to 1 so that the
// payment still advances.
int32_t UnlockableBuyer::PaymentStep(float payingInterval, float payingTime, int32_t price, int64_t money) {
    float step = payingInterval * static_cast<float>(price) / payingTime;
    float available = static_cast<float>(money);
    if (available < step) step = available;
    step = std::nearbyint(step);
    if (!(step >= 1.0f)) return 1; // also a step that is not a number
    // Odd settings could ask for more than a money change can hold.
    if (step >= 2147483647.0f) return 2147483647;
    return static_cast<int32_t>(step);
}

int64_t UnlockableBuyer::PlayerMoney() const {
    RestaurantManager* manager = RestaurantManager::Instance();
    return manager ? manager->GetMoney() : 0;
}

void UnlockableBuyer::UpdatePayment(int32_t amount) {
    paidAmount += amount;
    if (RestaurantManager* manager = RestaurantManager::Instance()) manager->SetPaidAmount(paidAmount);
    // A price of 0 shows a full bar instead of dividing by zero.
    if (progressFill)
        progressFill->SetFillAmount(unlockPrice > 0 ? static_cast<float>(paidAmount) / static_cast<float>(unlockPrice)
                                                    : 1.0f);
    if (priceLabel)
        priceLabel->SetText(RestaurantManager::GetFormattedMoney(static_cast<int64_t>(unlockPrice) - paidAmount));
}

engine::Routine UnlockableBuyer::Pay() {
    for (;;) {
        // Checked anew after each wait. The money test matters because PaymentStep returns at
        // least 1 even when there is none.
        if (!Player() || paidAmount >= unlockPrice || PlayerMoney() <= 0) co_return;
        int32_t step = PaymentStep(payingInterval, payingTime, unlockPrice, PlayerMoney());
        UpdatePayment(step);
        if (RestaurantManager* manager = RestaurantManager::Instance()) manager->AdjustMoney(-step);
        PlayMoneyAnimation();
        // The last step is not cut to the remainder; the surplus goes nowhere.
        if (paidAmount >= unlockPrice)
            if (RestaurantManager* manager = RestaurantManager::Instance()) manager->BuyUnlockable();
        co_await engine::WaitForSeconds(payingInterval);
    }
}

void UnlockableBuyer::PlayMoneyAnimation() {
    PoolManager* pools = PoolManager::Instance();
    engine::GameObject* bundle = pools ? pools->SpawnObject(PoolManager::kMoneyPool) : nullptr;
    if (bundle && Player()) {
        bundle->transform().SetPosition(Player()->transform().Position() + engine::Vector3(0.0f, 2.0f, 0.0f));
        // Held as a Ref, since the bundle may be gone by the time the jump ends.
        engine::Ref<engine::GameObject> flying = bundle;
        engine::Tweens::Jump(bundle->transform(), transform().Position(), 3.0f, 1, 0.5f).OnComplete([flying] {
            if (flying)
                if (PoolManager* p = PoolManager::Instance()) p->ReturnObject(flying.Get());
        });
    }
    // The sound does not depend on a bundle having been spawned.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(AudioID::Money, false);
}

void UnlockableBuyer::Describe(engine::FieldSet<UnlockableBuyer>& f) {
    f.Include<Interactable>()
        .Field("payingInterval", &UnlockableBuyer::payingInterval)
        .Field("payingTime", &UnlockableBuyer::payingTime)
        .Field("progressFill", &UnlockableBuyer::progressFill)
        .Field("priceLabel", &UnlockableBuyer::priceLabel);
}

ENGINE_REGISTER_COMPONENT(UnlockableBuyer)

} // namespace Marblequay::Velvetorchid
