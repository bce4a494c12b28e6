#pragma once

namespace engine {

// The built-in meshes. Unit sizes: box 1x1x1, sphere diameter 1, cylinder and capsule
// height 2 and diameter 1 (along y), plane 10x10 on XZ facing up. Scene files name them.
enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Plane };

const char* PrimitiveShapeName(PrimitiveShape shape);

} // namespace engine
