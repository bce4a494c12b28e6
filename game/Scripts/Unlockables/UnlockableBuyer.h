#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Scripts/Interactables/Interactable.h"

namespace engine {
class Camera;
class Image;
class Text;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class Unlockable;

// The pay zone: while the player stands in it, money moves into the price of the next piece in
// small steps, and the manager buys the piece once the price is reached. The zone faces the
// camera's yaw snapped to quarter turns.
class UnlockableBuyer : public Interactable {
public:
    // Sets the piece on sale, its price and what is already paid, then shows the payment.
    void Initialize(Unlockable* unlockable, int32_t unlockPrice, int32_t paidAmount);

    void OnPlayerEnter() override;

    Unlockable* GetUnlockable() const { return unlockable.Get(); }
    int32_t UnlockPrice() const { return unlockPrice; }
    int32_t PaidAmount() const { return paidAmount; }
    float PayingInterval() const { return payingInterval; }
    float PayingTime() const { return payingTime; }

    // The money one payment step takes for `price` with `money` at hand.
    static int32_t PaymentStep(float payingInterval, float payingTime, int32_t price, int64_t money);
    // A camera yaw in degrees snapped to a quarter turn: 0, 90, 180, 270 or 360.
    static float FacingYaw(float cameraYaw);

    void Start() override;
    void LateUpdate() override;

    static void Describe(engine::FieldSet<UnlockableBuyer>& f);

private:
    void UpdatePayment(int32_t amount);
    engine::Routine Pay();
    void PlayMoneyAnimation();
    int64_t PlayerMoney() const;

    float payingInterval = 0.03f;
    float payingTime = 3.0f;
    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<Unlockable> unlockable;
    int32_t unlockPrice = 0;
    int32_t paidAmount = 0;
    engine::Ref<engine::Camera> mainCamera;
};

} // namespace Marblequay::Velvetorchid
