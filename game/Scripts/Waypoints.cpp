/*
 * Hands out this object's direct children, as positions or as transforms, by asking the transform
 * anew on each call; nothing is cached here.
 */
#include "game/Scripts/Waypoints.h"

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(Waypoints)

void Waypoints::Describe(engine::FieldSet<Waypoints>&) {}

std::vector<engine::Vector3> Waypoints::GetPoints() const {
    const auto& children = transform().Children();
    std::vector<engine::Vector3> points;
    points.reserve(children.size());
    for (const engine::Transform* child : children) points.push_back(child->Position());
    return points;
}

engine::Transform* Waypoints::GetPoint(int32_t index) const {
    // With three children, 0 to 2 reach GetChild, while -1 and 3 give null.
    if (index < 0 || index >= PointCount()) return nullptr;
    return transform().GetChild(index);
}

int32_t Waypoints::PointCount() const { return transform().ChildCount(); }

} // namespace Marblequay::Velvetorchid
