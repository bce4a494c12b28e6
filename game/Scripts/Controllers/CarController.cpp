/*
 * Drives a car through a line by chaining tweens over lane points that are numbered from the
 * window outward, so a car's place is also the index of its stopping point. Init must come first,
 * as it supplies the lane and the place; after that each finished move calls Arrived, which either
 * starts the next segment, places the order or lets the car wait. UpdateQueue and Leave cut into
 * that chain by starting a move of their own.
 */
#include "game/Scripts/Controllers/CarController.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/UI/UIManager.h"
#include "game/Scripts/Waypoints.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(CarController)

namespace {
constexpr float kPackageJumpPower = 5.0f;
constexpr float kPackageJumpTime = 0.5f;
const engine::Vector3 kPackageDrop{0.0f, 3.0f, 0.0f};
} // namespace

void CarController::Describe(engine::FieldSet<CarController>& f) {
    f.Field("movingSpeed", &CarController::movingSpeed)
        .Field("turningSpeed", &CarController::turningSpeed)
        .Field("maxOrder", &CarController::maxOrder);
}

void CarController::Init(const Waypoints* lane, engine::Transform* exit, int32_t place) {
    waypoints = lane ? lane->GetPoints() : std::vector<engine::Vector3>{};
    exitPoint = exit;
    queueNumber = place;
    // Starts at the far end: with six points and place 2, the car visits points 5, 4, 3 and 2,
    // then waits.
    currentWaypointIndex = static_cast<int32_t>(waypoints.size()) - 1;
    if (waypoints.empty()) {
        engine::Log::Warning("The drive-thru lane has no points; the car '" + gameObject().Name() + "' stays where it is.");
        return;
    }
    MoveToNextWayPoint();
}

void CarController::MoveToNextWayPoint() {
    if (waypoints.empty()) return;
    // A lane shorter than the line: the last point stands in for the places beyond it.
    const size_t index = static_cast<size_t>(std::clamp(currentWaypointIndex, 0, static_cast<int32_t>(waypoints.size()) - 1));
    // The Ref is tested when the move ends, because the car may be gone by then.
    engine::Ref<CarController> self(this);
    Move(waypoints[index], [self] {
        if (self) self->Arrived();
    });
}

void CarController::Arrived() {
    if (currentWaypointIndex > queueNumber) {
        --currentWaypointIndex;
        MoveToNextWayPoint();
    } else if (queueNumber == 0) {
        PlaceOrder();
    }
}

void CarController::UpdateQueue() {
    --queueNumber;
    // Index and place are equal again, so Arrived takes no further step: a car going from place 1
    // to 0 drives to point 0 and orders there.
    currentWaypointIndex = queueNumber;
    MoveToNextWayPoint();
}

void CarController::Move(const engine::Vector3& targetPoint, engine::TweenCallback onComplete) {
    // Only the latest move counts: the one it replaces stops without completing.
    move_.Kill(false);
    engine::Transform& t = transform();
    const engine::Vector3 offset = targetPoint - t.Position();
    const float distance = glm::length(offset);
    // Standing on the point already: no heading to turn to, so the car keeps its own.
    const engine::Quaternion facing =
        distance > 1e-6f ? engine::Math::LookRotation(offset, engine::Vector3(0, 1, 0)) : t.Rotation();
    // Both durations come from the distance, and the turn runs beside the drive: 10 units take 2 s
    // at speed 5, while the turn at 15 is done after 0.67 s.
    move_ = engine::Tweens::CreateSequence()
                .Append(engine::Tweens::Move(t, targetPoint, distance / movingSpeed).SetEase(engine::Ease::Linear))
                .Join(engine::Tweens::Rotate(t, facing, distance / turningSpeed).SetEase(engine::Ease::Linear))
                .SetTarget(&t)
                .OnComplete(std::move(onComplete));
}

void CarController::PlaceOrder() {
    orderCount_ = engine::Random::Range(1, maxOrder);
    // The count is 0 both before ordering and after the last package; this flag, which stays set,
    // tells the two apart.
    hasOrder_ = true;
    if (UIManager* ui = UIManager::Instance()) ui->ShowPackageOrderInfo(&transform(), orderCount_);
}

void CarController::FillOrder(engine::Transform* package) {
    if (package) {
        engine::Ref<engine::GameObject> thrown(&package->gameObject());
        // The landing point is fixed now, 3 units above the car, so the flight does not follow a
        // car that drives on.
        engine::Tweens::Jump(*package, transform().Position() + kPackageDrop, kPackageJumpPower, 1, kPackageJumpTime)
            // The package goes back whether or not its car is still here.
            .OnComplete([thrown] { PoolManager::GiveBack(thrown.Get()); });
    }
    // Counted at the throw, not at the landing, so the label shows at once what is still owed.
    --orderCount_;
    if (UIManager* ui = UIManager::Instance()) {
        if (orderCount_ == 0)
            ui->HidePackageOrderInfo();
        else
            ui->ShowPackageOrderInfo(&transform(), orderCount_);
    }
}

void CarController::Leave() {
    const engine::Vector3 exit = exitPoint ? exitPoint->Position() : transform().Position();
    engine::Ref<engine::GameObject> self(&gameObject());
    // Destruction hangs on this move completing; another Move started before then would cancel it.
    Move(exit, [self] { engine::Destroy(self.Get()); });
}

} // namespace Marblequay::Velvetorchid
