#pragma once
#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// Hops in place and turns half over about its own z axis, after a fresh random pause of 1 to 3 s
// each time, for ever. Nothing runs per frame: each cycle's completion builds the next.
class FlippingObject : public engine::Component {
public:
    static constexpr float kMinDelay = 1.0f;
    static constexpr float kMaxDelay = 3.0f;
    static constexpr float kHopDuration = 0.5f;
    static constexpr float kHopPower = 1.0f;
    static constexpr float kHalfTurn = 180.0f;

    void Start() override;

    static void Describe(engine::FieldSet<FlippingObject>& f);

private:
    void Flip();
};

} // namespace Marblequay::Velvetorchid
