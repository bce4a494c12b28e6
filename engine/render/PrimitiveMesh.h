#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveShape.h"

namespace engine {

// Triangles of a built-in shape in the engine's left-handed space. Each triangle (a, b, c) has
// cross(b - a, c - a) along its outward normal, which is clockwise seen from outside.
struct PrimitiveMesh {
    struct Vertex {
        Vector3 position;
        Vector3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    static PrimitiveMesh Build(PrimitiveShape shape);
};

} // namespace engine
