#pragma once
#include "engine/core/Math.h"

namespace engine {

// A collider's volume placed in the world: an oriented box, or a capsule (a segment swept by a
// radius; a sphere is a capsule whose segment is a point). Built fresh from the transform when
// needed, so a moved object never leaves a stale shape behind.
struct WorldShape {
    enum class Kind { Box, Capsule };

    Kind kind = Kind::Capsule;
    Vector3 center{0, 0, 0};
    // Box: unit axes in the world and the half size along each.
    Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 halfExtents{0, 0, 0};
    // Capsule: segment ends and radius.
    Vector3 p0{0, 0, 0}, p1{0, 0, 0};
    float radius = 0;
    // World-aligned bounds, for the cheap pre-check.
    Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};

    static WorldShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
    static WorldShape Sphere(const Vector3& center, float radius);
    static WorldShape Capsule(const Vector3& p0, const Vector3& p1, float radius);

    // Moves the whole shape, bounds included.
    void Translate(const Vector3& delta);
    bool BoundsOverlap(const WorldShape& o) const;

    // True when the volumes share interior points (touching faces do not count).
    bool Overlaps(const WorldShape& o) const;

    // How a capsule overlaps another shape.
    struct Contact {
        Vector3 normal{0, 1, 0};  // unit; moving the capsule along it takes it out
        float depth = 0;          // how far it must go
        Vector3 point{0, 0, 0};   // the other shape's point deepest in the capsule
        Vector3 surface{0, 1, 0}; // the other's surface there; at a box edge, the face turned most upward
    };
    // For a capsule against any shape: false when they do not overlap.
    bool Penetration(const WorldShape& o, Contact& contact) const;

    // First entry of the ray (unit `dir`) into the volume within maxDistance. A ray starting inside
    // does not hit it.
    bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, float& distance, Vector3& normal) const;

    // Is the point inside or on the surface.
    bool Contains(const Vector3& p) const;
};

} // namespace engine
