#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class PrimitiveRenderer;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class Waypoints;

// Stays invisible for as many seconds as its sibling index, then travels its waypoint set in 5 s
// laps at one steady speed, with one full turn about its own x axis halfway, snapping back to its
// start after every lap. Nothing runs per frame: each lap's completion starts the next. Hidden during
// the staggered wait, it stays invisible for good, since the start steps run only once.
class TravelingObject : public engine::Component {
public:
    static constexpr float kLapDuration = 5.0f;
    static constexpr float kFlipDelay = 2.5f;
    static constexpr float kFlipDuration = 0.3f;
    static constexpr float kFullTurn = 360.0f;

    void Start() override;

    Waypoints* GetWaypoints() const { return waypoints.Get(); }
    // World position every lap starts from; set when the start routine begins.
    engine::Vector3 OriginalPosition() const { return originalPosition; }

    static void Describe(engine::FieldSet<TravelingObject>& f);

private:
    engine::Routine Begin();
    void Travel();

    engine::Ref<Waypoints> waypoints;
    engine::Ref<engine::PrimitiveRenderer> meshRenderer;
    engine::Vector3 originalPosition{0.0f, 0.0f, 0.0f};
};

} // namespace Marblequay::Velvetorchid
