#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenCallback.h"

namespace engine {
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class Waypoints;

// A drive-thru car: it drives in along the window's lane to its place in line, orders packages at
// the window, and drives off to the exit, where it is gone. It moves by tweens alone, segment by
// segment; a new move takes over from the one before, which then never completes.
class CarController : public engine::Component {
public:
    // The lane (copied now), the exit and the car's place; starts the drive in.
    void Init(const Waypoints* lane, engine::Transform* exitPoint, int32_t queueNumber);
    // One place nearer the window.
    void UpdateQueue();
    // A package flies onto the car.
    void FillOrder(engine::Transform* package);
    // Off to the exit.
    void Leave();

    bool HasOrder() const { return hasOrder_; }
    int32_t OrderCount() const { return orderCount_; }
    int32_t QueueNumber() const { return queueNumber; }
    int32_t CurrentWaypointIndex() const { return currentWaypointIndex; }
    float MovingSpeed() const { return movingSpeed; }
    float TurningSpeed() const { return turningSpeed; }
    int32_t MaxOrder() const { return maxOrder; }
    const std::vector<engine::Vector3>& Lane() const { return waypoints; }

    static void Describe(engine::FieldSet<CarController>& f);

private:
    void MoveToNextWayPoint();
    void Move(const engine::Vector3& targetPoint, engine::TweenCallback onComplete);
    void Arrived();
    void PlaceOrder();

    float movingSpeed = 5.0f;
    float turningSpeed = 15.0f;
    int32_t maxOrder = 5;
    bool hasOrder_ = false;
    int32_t orderCount_ = 0;
    std::vector<engine::Vector3> waypoints;
    engine::Ref<engine::Transform> exitPoint;
    int32_t queueNumber = 0;
    int32_t currentWaypointIndex = 0;
    engine::Sequence move_;
};

} // namespace Marblequay::Velvetorchid
