#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// Slides its local z to 0.7 in 0.5 s at a steady speed, snaps back to where it started and slides
// again, for ever. Nothing runs per frame: each slide's completion starts the next.
class MovingObject : public engine::Component {
public:
    static constexpr float kEndZ = 0.7f; // in the parent's space, not an offset
    static constexpr float kSlideDuration = 0.5f;

    void Start() override;

    // World position the loop snaps back to; set when the loop starts.
    engine::Vector3 OriginalPosition() const { return originalPosition; }

    static void Describe(engine::FieldSet<MovingObject>& f);

private:
    void Move();

    engine::Vector3 originalPosition{0.0f, 0.0f, 0.0f};
};

} // namespace Marblequay::Velvetorchid
