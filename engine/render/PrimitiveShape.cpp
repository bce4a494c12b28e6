/*
 * Looks up a shape's name in a table that follows the enum's order.
 */
#include "engine/render/PrimitiveShape.h"

namespace engine {

const char* PrimitiveShapeName(PrimitiveShape shape) {
    static constexpr const char* kNames[] = {"Box", "Cylinder", "Sphere", "Capsule", "Plane"};
    return kNames[static_cast<int>(shape)];
}

} // namespace engine
