#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// An ordered set of points laid out in the scene: point i is the i-th direct child of this object,
// in sibling order. Hidden children count; grandchildren do not. Children are read afresh on every
// call, so moves, additions and reordering show at once.
class Waypoints : public engine::Component {
public:
    // The children's world positions now, in sibling order. A copy: later moves do not change it.
    std::vector<engine::Vector3> GetPoints() const;
    // The child at `index` itself, so the caller reads where it is when it uses it;
    // null outside 0..PointCount()-1.
    engine::Transform* GetPoint(int32_t index) const;
    int32_t PointCount() const;

    static void Describe(engine::FieldSet<Waypoints>& f);
};

} // namespace Marblequay::Velvetorchid
