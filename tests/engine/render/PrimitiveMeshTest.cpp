/*
 * Checks the geometry PrimitiveMesh::Build makes for each shape, with no GL involved. A table of
 * shapes drives the tests of size and of facing, and the same table feeds the search for open
 * edges. The sphere has a further test of its own for its normals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/PrimitiveMesh.h"

using namespace engine;

namespace {

// The expected bounding box of a shape. closed tells whether the surface encloses a volume, which
// decides what counts as outwards and whether the shape takes part in the edge check.
struct ShapeCase {
    PrimitiveShape shape;
    Vector3 min, max;
    bool closed;
};

// Else gtest prints the bytes into the test's name.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << PrimitiveShapeName(c.shape); }

// Cylinder and capsule are 2 high and 1 across, and the plane is 10 by 10 at height 0.
const ShapeCase kShapes[] = {
    {PrimitiveShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {PrimitiveShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {PrimitiveShape::Plane, {-5, 0, -5}, {5, 0, 5}, false},
};

class PrimitiveMeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshShapes, HasUnitSize) {
    const ShapeCase& c = GetParam();
    PrimitiveMesh m = PrimitiveMesh::Build(c.shape);
    ASSERT_FALSE(m.indices.empty());
    // The bounds start inside out, so the first vertex replaces both of them.
    Vector3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(lo[i], c.min[i], 1e-5f) << PrimitiveShapeName(c.shape) << " axis " << i;
        EXPECT_NEAR(hi[i], c.max[i], 1e-5f) << PrimitiveShapeName(c.shape) << " axis " << i;
    }
}

// Convex shapes centred on the origin: every face must turn away from the centre, wound so that
// cross(b - a, c - a) points out (the renderer culls by that winding), with unit normals on its outer side.
TEST_P(PrimitiveMeshShapes, FacesAndNormalsPointOutwards) {
    const ShapeCase& c = GetParam();
    PrimitiveMesh m = PrimitiveMesh::Build(c.shape);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& d = m.vertices[m.indices[i + 2]];
        Vector3 face = glm::cross(b.position - a.position, d.position - a.position);
        Vector3 centroid = (a.position + b.position + d.position) / 3.0f;
        // The plane lies at y = 0, so its centroids have no height and their dot product with the
        // face would be zero; up stands in as the outer side.
        Vector3 outward = c.closed ? centroid : Vector3(0, 1, 0);
        ASSERT_GT(glm::dot(face, outward), 0.0f) << PrimitiveShapeName(c.shape) << " triangle " << i / 3;
        // Normals need not equal the face's direction, as on a curved surface, but they must lie
        // on the same side of it.
        for (const auto* v : {&a, &b, &d}) {
            ASSERT_NEAR(glm::length(v->normal), 1.0f, 1e-4f);
            ASSERT_GT(glm::dot(v->normal, face), 0.0f) << PrimitiveShapeName(c.shape) << " triangle " << i / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveMeshShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(PrimitiveShapeName(info.param.shape)); });

// No holes at seams, poles or cap rims: every edge is met by exactly one edge running the other way.
TEST(PrimitiveMesh, ClosedShapesAreWatertight) {
    using Key = std::tuple<long, long, long>;
    // Vertices at the same place count as one corner even if they differ in index or normal.
    // Rounding to 1/10000 absorbs float noise: 0.5 and 0.500001 both become 5000.
    auto key = [](const Vector3& p) {
        return Key(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    for (const ShapeCase& c : kShapes) {
        if (!c.closed) continue; // the plane is open
        PrimitiveMesh m = PrimitiveMesh::Build(c.shape);
        std::map<std::pair<Key, Key>, int> edges;
        for (size_t i = 0; i < m.indices.size(); i += 3)
            for (int e = 0; e < 3; ++e) {
                Key from = key(m.vertices[m.indices[i + e]].position);
                Key to = key(m.vertices[m.indices[i + (e + 1) % 3]].position);
                // Edges are counted with their direction. Two neighbouring triangles with the same
                // winding run along their common edge in opposite directions, so each direction
                // should come up once.
                ++edges[{from, to}];
            }
        for (const auto& [edge, n] : edges) {
            EXPECT_EQ(n, 1) << PrimitiveShapeName(c.shape) << ": an edge used twice the same way";
            auto back = edges.find({edge.second, edge.first});
            EXPECT_TRUE(back != edges.end() && back->second == 1) << PrimitiveShapeName(c.shape) << ": open edge";
        }
    }
}

TEST(PrimitiveMesh, SphereNormalsAreRadial) {
    PrimitiveMesh m = PrimitiveMesh::Build(PrimitiveShape::Sphere);
    for (const auto& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-5f);
        // The dot product of two unit vectors is 1 only when they point the same way, so this
        // compares the normal with the direction from the centre.
        EXPECT_NEAR(glm::dot(v.normal, glm::normalize(v.position)), 1.0f, 1e-4f);
    }
}

} // namespace
