/*
 * Builds the vertices and indices of the built-in shapes on the CPU. Build picks the parts for a
 * shape: flat faces from Quad, round sides from Lathe, caps from Disc. These all add to the one
 * mesh in Builder through Vertex and Triangle, and Triangle settles the winding, so the parts need
 * not care about corner order beyond going round the edge.
 */
#include "engine/render/PrimitiveMesh.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr int kSegments = 16; // around the y axis; kept low: software GL pays per vertex
constexpr int kRings = 12;    // pole to pole of a sphere (even: the capsule splits it)
constexpr float kPi = 3.14159265f;

struct Builder {
    PrimitiveMesh mesh;

    // Returns the new vertex's index, which must fit 16 bits. The largest shape, the capsule, has
    // 14 rings of 16, or 224 vertices.
    uint16_t Vertex(const Vector3& p, const Vector3& n) {
        mesh.vertices.push_back({p, glm::normalize(n)});
        return static_cast<uint16_t>(mesh.vertices.size() - 1);
    }
    // Winds the triangle so its face normal agrees with its vertex normals; drops slivers at the poles.
    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        const auto& v = mesh.vertices;
        Vector3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // The squared length of the cross product is near zero when corners coincide, as they do
        // where a pole ring shrinks to a point.
        if (glm::dot(face, face) < 1e-12f) return;
        if (glm::dot(face, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A surface of revolution about y; each ring is (radius, y, normal radius, normal y).
    void Lathe(const std::vector<Vector4>& rings) {
        // Indices count from here, so a surface can be added after other parts of the mesh.
        uint16_t first = static_cast<uint16_t>(mesh.vertices.size());
        for (const Vector4& r : rings)
            for (int j = 0; j < kSegments; ++j) {
                float a = 2.0f * kPi * static_cast<float>(j) / kSegments;
                float c = std::cos(a), s = std::sin(a);
                Vertex({r.x * c, r.y, r.x * s}, {r.z * c, r.w, r.z * s});
            }
        for (size_t k = 0; k + 1 < rings.size(); ++k)
            for (int j = 0; j < kSegments; ++j) {
                auto at = [&](size_t ring, int seg) {
                    // The last segment wraps to the first vertex of its ring (16 % 16 = 0), so the
                    // seam has no duplicate vertices.
                    return static_cast<uint16_t>(first + ring * kSegments + static_cast<size_t>(seg % kSegments));
                };
                Quad(at(k, j), at(k, j + 1), at(k + 1, j + 1), at(k + 1, j));
            }
    }

    void Disc(float y, float radius, float facing) {
        // The cap gets its own vertices with a flat normal; sharing the side's rim would shade the
        // edge as if it were round.
        uint16_t centre = Vertex({0, y, 0}, {0, facing, 0});
        uint16_t first = static_cast<uint16_t>(mesh.vertices.size());
        for (int j = 0; j < kSegments; ++j) {
            float a = 2.0f * kPi * static_cast<float>(j) / kSegments;
            Vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0, facing, 0});
        }
        for (int j = 0; j < kSegments; ++j)
            Triangle(centre, static_cast<uint16_t>(first + j), static_cast<uint16_t>(first + (j + 1) % kSegments));
    }

    // Half a sphere of radius 0.5 about (0, centreY, 0), from latitude `from` to `to` in rings.
    void AddSphereRings(std::vector<Vector4>& rings, float centreY, int from, int to) {
        for (int k = from; k <= to; ++k) {
            // With 12 rings, k = 0 is the south pole, k = 6 the equator and k = 12 the north pole.
            float phi = -kPi / 2 + kPi * static_cast<float>(k) / kRings;
            float c = std::cos(phi), s = std::sin(phi);
            rings.push_back({0.5f * c, centreY + 0.5f * s, c, s});
        }
    }
};

void BuildBox(Builder& b) {
    const Vector3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // The helper axis must not be parallel to the normal, or the cross product below would be
        // zero.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 v = glm::cross(n, u);
        Vector3 c = n * 0.5f;
        uint16_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n);
        uint16_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n);
        uint16_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n);
        uint16_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n);
        b.Quad(i0, i1, i2, i3);
    }
}

} // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveShape shape) {
    Builder b;
    std::vector<Vector4> rings;
    switch (shape) {
    case PrimitiveShape::Box:
        BuildBox(b);
        break;
    case PrimitiveShape::Sphere:
        b.AddSphereRings(rings, 0.0f, 0, kRings);
        b.Lathe(rings);
        break;
    case PrimitiveShape::Cylinder:
        // Two rings are enough for a straight side; their normals point straight out, with no y
        // part.
        b.Lathe({{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}});
        b.Disc(1.0f, 0.5f, 1.0f);
        b.Disc(-1.0f, 0.5f, -1.0f);
        break;
    case PrimitiveShape::Capsule:
        // Two hemispheres 1 apart; the rings between them make the straight part.
        b.AddSphereRings(rings, -0.5f, 0, kRings / 2);
        b.AddSphereRings(rings, 0.5f, kRings / 2, kRings);
        b.Lathe(rings);
        break;
    case PrimitiveShape::Plane: {
        Vector3 up(0, 1, 0);
        uint16_t i0 = b.Vertex({-5, 0, -5}, up), i1 = b.Vertex({5, 0, -5}, up);
        uint16_t i2 = b.Vertex({5, 0, 5}, up), i3 = b.Vertex({-5, 0, 5}, up);
        b.Quad(i0, i1, i2, i3);
        break;
    }
    }
    // The mesh is a member of a local, so without the move its vectors would be copied.
    return std::move(b.mesh);
}

} // namespace engine
