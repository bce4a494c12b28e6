/*
 * Builds boxes and capsules in world space and answers overlap, penetration, ray and point queries
 * on them. A sphere runs through the capsule code as a segment of zero length. The factories also
 * fill in the bounds, which Overlaps and Penetration test before any exact work, so bounds and
 * volume must change together, as in Translate. Capsule against box is solved in the box's own
 * frame, where the box is axis-aligned around the origin, and Penetration turns the result back to
 * the world.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Held against a squared length, it makes a segment of up to about 0.001 count as a point;
// SegmentHitsBox holds it against a plain component instead.
constexpr float kParallel = 1e-6f;

float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }

// Closest points of segments p1-q1 and p2-q2; returns the squared distance between them.
float ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                            Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0, t = 0;
    // Points are sorted out first because a and e are divisors further down.
    if (a <= kParallel && e <= kParallel) {
        c1 = p1;
        c2 = p2;
        return Dot(c1 - c2, c1 - c2);
    }
    if (a <= kParallel) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Dot(d1, r);
        if (e <= kParallel) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Dot(d1, d2);
            float denom = a * e - b * b;
            // denom is a * e times the squared sine of the angle between the segments.
            // Near-parallel ones have no single closest pair, so s starts at 0 and the steps below
            // settle t, then s if t had to be clamped.
            s = denom > kParallel * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // t ran off the second segment, so it is pinned to an end and s solved again for that
            // end. For (0,0,0)-(4,0,0) and (6,3,0)-(8,3,0), s starts at 0, t = -12 / 4 = -3
            // becomes 0, and s = 24 / 16 clamps to 1: squared distance 4 + 9 = 13.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return Dot(c1 - c2, c1 - c2);
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len2 = Dot(ab, ab);
    if (len2 <= kParallel) return a;
    float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Box-local helpers: the box is axis-aligned around the origin with half size e.
Vector3 ToLocal(const WorldShape& box, const Vector3& p) {
    // Undoes ToWorld because the axes are unit length and at right angles. Lengths are kept too,
    // so distances and ray parameters found locally hold in the world.
    Vector3 d = p - box.center;
    return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}
Vector3 ToLocalDir(const WorldShape& box, const Vector3& d) {
    return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}
Vector3 ToWorld(const WorldShape& box, const Vector3& p) {
    return box.center + box.axes[0] * p.x + box.axes[1] * p.y + box.axes[2] * p.z;
}
Vector3 ToWorldDir(const WorldShape& box, const Vector3& d) {
    return box.axes[0] * d.x + box.axes[1] * d.y + box.axes[2] * d.z;
}

Vector3 ClampToBox(const Vector3& p, const Vector3& e) {
    // std::clamp needs its low bound no higher than its high one, so e must not be negative;
    // WorldShape::Box sees to that.
    return {std::clamp(p.x, -e.x, e.x), std::clamp(p.y, -e.y, e.y), std::clamp(p.z, -e.z, e.z)};
}

// Does segment a-b pass through the interior of the box.
bool SegmentHitsBox(const Vector3& a, const Vector3& b, const Vector3& e) {
    Vector3 d = b - a;
    float tmin = 0, tmax = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kParallel) {
            // The segment runs along this pair of faces, so it must lie strictly between them. A
            // zero-length segment is decided by this test alone, on all three axes.
            if (a[i] <= -e[i] || a[i] >= e[i]) return false;
            continue;
        }
        float t1 = (-e[i] - a[i]) / d[i], t2 = (e[i] - a[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        // An empty or single-point range means the segment misses or merely touches. From x = -3
        // to x = 1 with e.x = 1, the range is 0.5 to 1 and the test goes on.
        if (tmin >= tmax) return false;
    }
    return true;
}

// Closest points of a segment outside the box and the box (both local); squared distance.
// With no crossing, the closest pair involves a segment end or one of the box's twelve edges.
float SegmentBoxClosest(const Vector3& a, const Vector3& b, const Vector3& e, Vector3& onSegment, Vector3& onBox) {
    onSegment = a;
    onBox = ClampToBox(a, e);
    float best = Dot(a - onBox, a - onBox);
    Vector3 qb = ClampToBox(b, e);
    if (float d = Dot(b - qb, b - qb); d < best) {
        best = d;
        onSegment = b;
        onBox = qb;
    }
    // For a point, the clamped end is already the exact answer, and the edges can add nothing.
    if (Dot(b - a, b - a) <= kParallel) return best;
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        // The two signs pick the four edges parallel to axis: for axis 0 they lie at y = +-e.y, z
        // = +-e.z and run from -e.x to e.x.
        for (int su = -1; su <= 1; su += 2)
            for (int sv = -1; sv <= 1; sv += 2) {
                Vector3 p, q;
                p[axis] = -e[axis];
                q[axis] = e[axis];
                p[u] = q[u] = static_cast<float>(su) * e[u];
                p[v] = q[v] = static_cast<float>(sv) * e[v];
                Vector3 c1, c2;
                float d = ClosestSegmentSegment(a, b, p, q, c1, c2);
                if (d < best) {
                    best = d;
                    onSegment = c1;
                    onBox = c2;
                }
            }
    }
    return best;
}

// A segment through the box: the shortest push (local axis and distance) that takes the segment
// out of it, trying the box's faces and the edge directions across the segment.
void SegmentBoxSeparation(const Vector3& a, const Vector3& b, const Vector3& e, Vector3& axisOut, float& depthOut) {
    Vector3 d = b - a;
    Vector3 candidates[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    int count = 3;
    if (Dot(d, d) > kParallel)
        for (int i = 0; i < 3; ++i) {
            Vector3 unit(0);
            unit[i] = 1;
            Vector3 c = glm::cross(d, unit);
            float len = glm::length(c);
            // A segment parallel to this edge gives a cross product near zero, with no usable
            // direction. Dividing by the length keeps the depths comparable between candidates.
            if (len > 1e-4f) candidates[count++] = c / len;
        }
    depthOut = std::numeric_limits<float>::infinity();
    axisOut = {0, 1, 0};
    for (int i = 0; i < count; ++i) {
        const Vector3& axis = candidates[i];
        float boxR = e.x * std::fabs(axis.x) + e.y * std::fabs(axis.y) + e.z * std::fabs(axis.z);
        // Half the box's width along this axis. With e = (1,1,1) and a segment from (0.5,-2,0) to
        // (0.5,2,0), the x axis gives plus = 1 - 0.5 = 0.5 and minus = 1.5, while y needs 3 and z
        // needs 1, so the push is 0.5 along +x.
        float pa = Dot(a, axis), pb = Dot(b, axis);
        // Out along +axis the segment's low end must clear the box; along -axis, its high end.
        float plus = boxR - std::min(pa, pb), minus = std::max(pa, pb) + boxR;
        if (plus < depthOut) {
            depthOut = plus;
            axisOut = axis;
        }
        if (minus < depthOut) {
            depthOut = minus;
            axisOut = -axis;
        }
    }
}

bool BoxBoxOverlap(const WorldShape& a, const WorldShape& b) {
    // AbsR serves the face axes as is; the edge-cross axes get a little slack so that parallel edges,
    // whose cross product vanishes, are not taken for a separating axis.
    float R[3][3], AbsR[3][3], Slack[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // R holds b's axes as seen from a, which lets every test below work on plain numbers
            // in a's frame.
            R[i][j] = Dot(a.axes[i], b.axes[j]);
            AbsR[i][j] = std::fabs(R[i][j]);
            Slack[i][j] = AbsR[i][j] + 1e-6f;
        }
    Vector3 tw = b.center - a.center;
    float t[3] = {Dot(tw, a.axes[0]), Dot(tw, a.axes[1]), Dot(tw, a.axes[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        float ra = ea[i], rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        // One axis on which the projections do not overlap proves the boxes apart. The >= makes
        // touching count as apart: half sizes 1 and 1 with centers 2 apart give 2 >= 2.
        if (std::fabs(t[i]) >= ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j], rb = eb[j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >= ra + rb) return false;
    }
    // Two boxes can be apart with all six face axes overlapping, edge against edge, so the nine
    // cross products are tried too. They need no normalizing, as both sides of the comparison
    // scale alike.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * Slack[i2][j] + ea[i2] * Slack[i1][j];
            float rb = eb[j1] * Slack[i][j2] + eb[j2] * Slack[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) >= ra + rb) return false;
        }
    }
    return true;
}

bool CapsuleBoxOverlap(const WorldShape& c, const WorldShape& box) {
    Vector3 a = ToLocal(box, c.p0), b = ToLocal(box, c.p1);
    // Must come first, as SegmentBoxClosest is valid only without a crossing. A segment from
    // (-5,0,0) to (5,0,0) through a box of half size 1 would get squared distance 1 from the
    // edges, and a capsule of radius 0.5 would be missed.
    if (SegmentHitsBox(a, b, box.halfExtents)) return true;
    Vector3 s, q;
    return SegmentBoxClosest(a, b, box.halfExtents, s, q) < c.radius * c.radius;
}

bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    Vector3 m = o - c;
    float b = Dot(m, d), k = Dot(m, m) - r * r;
    // The start is outside and the ray points away. This and the root below rely on d being a unit
    // vector.
    if (k > 0 && b > 0) return false;
    float disc = b * b - k;
    if (disc < 0) return false;
    // The nearer root is the entry: from z = -5 towards a unit sphere at the origin, b = -5 and k
    // = 24, so t = 5 - 1 = 4. A start inside gives a negative root, raised to 0.
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

} // namespace

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.halfExtents = glm::abs(halfExtents);
    Vector3 ext(0);
    for (int i = 0; i < 3; ++i) {
        Vector3 unit(0);
        unit[i] = 1;
        s.axes[i] = glm::normalize(rotation * unit);
        // Each turned axis adds its share to the world extent: half size 1 turned 45 degrees about
        // y reaches about 0.707 + 0.707 = 1.414 along x and z.
        ext += glm::abs(s.axes[i]) * s.halfExtents[i];
    }
    s.boundsMin = center - ext;
    s.boundsMax = center + ext;
    return s;
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) { return Capsule(center, center, radius); }

WorldShape WorldShape::Capsule(const Vector3& p0, const Vector3& p1, float radius) {
    WorldShape s;
    s.kind = Kind::Capsule;
    s.p0 = p0;
    s.p1 = p1;
    s.center = (p0 + p1) * 0.5f;
    s.radius = std::fabs(radius);
    s.boundsMin = glm::min(p0, p1) - Vector3(s.radius);
    s.boundsMax = glm::max(p0, p1) + Vector3(s.radius);
    return s;
}

void WorldShape::Translate(const Vector3& delta) {
    center += delta;
    p0 += delta;
    p1 += delta;
    boundsMin += delta;
    boundsMax += delta;
}

bool WorldShape::BoundsOverlap(const WorldShape& o) const {
    // Touching bounds pass here; the exact tests that follow make the strict decision.
    return boundsMin.x <= o.boundsMax.x && boundsMax.x >= o.boundsMin.x && boundsMin.y <= o.boundsMax.y &&
           boundsMax.y >= o.boundsMin.y && boundsMin.z <= o.boundsMax.z && boundsMax.z >= o.boundsMin.z;
}

bool WorldShape::Overlaps(const WorldShape& o) const {
    if (!BoundsOverlap(o)) return false;
    if (kind == Kind::Box && o.kind == Kind::Box) return BoxBoxOverlap(*this, o);
    // The capsule goes first whichever side it is on, since CapsuleBoxOverlap reads p0, p1 and
    // radius from its first argument.
    if (kind == Kind::Box) return CapsuleBoxOverlap(o, *this);
    if (o.kind == Kind::Box) return CapsuleBoxOverlap(*this, o);
    Vector3 c1, c2;
    float r = radius + o.radius;
    return ClosestSegmentSegment(p0, p1, o.p0, o.p1, c1, c2) < r * r;
}

bool WorldShape::Penetration(const WorldShape& o, Contact& out) const {
    // Each return of false comes before any write to out, so a caller's contact stays as it was.
    if (kind != Kind::Capsule || !BoundsOverlap(o)) return false;
    if (o.kind == Kind::Capsule) {
        Vector3 c1, c2;
        float r = radius + o.radius;
        float d2 = ClosestSegmentSegment(p0, p1, o.p0, o.p1, c1, c2);
        if (d2 >= r * r) return false;
        float d = std::sqrt(d2);
        if (d > 1e-6f) {
            // Points from the other shape towards this one. Unit spheres at x = 1.5 and x = 0 give
            // normal +x, depth 2 - 1.5 = 0.5 and point x = 1.
            out.normal = (c1 - c2) / d;
        } else {
            // Cores cross: push apart sideways from the other's axis, else straight up.
            Vector3 side = center - o.center;
            side.y = 0;
            float len = glm::length(side);
            out.normal = len > 1e-6f ? side / len : Vector3(0, 1, 0);
        }
        out.depth = r - d;
        out.point = c2 + out.normal * o.radius;
        out.surface = out.normal;
        return true;
    }
    Vector3 a = ToLocal(o, p0), b = ToLocal(o, p1);
    const Vector3& e = o.halfExtents;
    if (!SegmentHitsBox(a, b, e)) {
        Vector3 s, q;
        float d2 = SegmentBoxClosest(a, b, e, s, q);
        if (d2 >= radius * radius) return false;
        float d = std::sqrt(d2);
        // At a distance near zero s - q has no direction, so a core that just touches the box
        // falls through to the separation below.
        if (d > 1e-6f) {
            out.normal = ToWorldDir(o, (s - q) / d);
            out.depth = radius - d;
            out.point = ToWorld(o, q);
            // The faces the closest point lies on (several at an edge or corner).
            out.surface = out.normal;
            // Lower than the y of any unit vector, so the first face found is taken. On the edge
            // between an upright box's +x and +y faces, the normal may slant but surface becomes
            // +y.
            float bestY = -2;
            for (int i = 0; i < 3; ++i)
                if (std::fabs(q[i]) >= e[i] - 1e-6f * std::max(1.0f, e[i])) {
                    Vector3 face = o.axes[i] * (q[i] >= 0 ? 1.0f : -1.0f);
                    if (face.y > bestY) {
                        bestY = face.y;
                        out.surface = face;
                    }
                }
            return true;
        }
    }
    Vector3 axis;
    float through;
    SegmentBoxSeparation(a, b, e, axis, through);
    out.normal = ToWorldDir(o, axis);
    // through only brings the core segment to the box's surface; the radius must clear it as well.
    out.depth = through + radius;
    // The end lying furthest against the push is the deepest. It may stick out beyond the box on
    // other axes, hence the clamp.
    Vector3 deepest = Dot(a, axis) < Dot(b, axis) ? a : b;
    out.point = ToWorld(o, ClampToBox(deepest, e));
    out.surface = out.normal;
    return true;
}

bool WorldShape::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
                         Vector3& normal) const {
    if (kind == Kind::Box) {
        Vector3 o = ToLocal(*this, origin), d = ToLocalDir(*this, dir);
        const Vector3& e = halfExtents;
        float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
        int hitAxis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < 1e-9f) {
                if (o[i] < -e[i] || o[i] > e[i]) return false;
                continue;
            }
            float t1 = (-e[i] - o[i]) / d[i], t2 = (e[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            // The ray is inside only once it has passed the entry face of every axis, so the
            // latest entry counts, and its axis tells which face was hit.
            if (t1 > tmin) {
                tmin = t1;
                hitAxis = i;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        // A negative tmin means the ray starts inside the box or the box lies behind it. From x =
        // -5 along +x with e.x = 1, tmin is 4 and the normal is -x.
        if (hitAxis < 0 || tmin < 0 || tmin > maxDistance) return false;
        Vector3 n(0);
        n[hitAxis] = d[hitAxis] > 0 ? -1.0f : 1.0f;
        distance = tmin;
        normal = ToWorldDir(*this, n);
        return true;
    }
    // The piecewise tests below each see a sphere or the side alone, so a start inside the whole
    // capsule is ruled out first.
    if (Contains(origin)) return false;
    float best = std::numeric_limits<float>::infinity();
    Vector3 bestNormal(0, 1, 0);
    for (const Vector3* c : {&p0, &p1}) {
        float t;
        if (RaySphere(origin, dir, *c, radius, t) && t < best) {
            best = t;
            bestNormal = (origin + dir * t - *c) / radius;
        }
    }
    Vector3 axis = p1 - p0;
    float len = glm::length(axis);
    if (len > 1e-6f) {
        axis /= len;
        Vector3 m = origin - p0;
        // Removing the part along the axis turns the side into a circle, met where A*t*t + B*t + C
        // = 0.
        Vector3 dp = dir - axis * Dot(dir, axis), mp = m - axis * Dot(m, axis);
        float A = Dot(dp, dp), B = 2 * Dot(mp, dp), C = Dot(mp, mp) - radius * radius;
        float disc = B * B - 4 * A * C;
        // A near zero means a ray parallel to the axis, which can enter only through the rounded
        // ends; the check also guards the division.
        if (A > 1e-9f && disc >= 0) {
            float t = (-B - std::sqrt(disc)) / (2 * A);
            float along = Dot(m + dir * t, axis);
            // The quadratic describes an endless cylinder, so the hit must lie between the segment
            // ends. With the core from (0,0,0) to (0,2,0), radius 1 and a ray from (-5,1,0) along
            // +x, t = (10 - 2) / 2 = 4 and along = 1, which beats the 5 of both end spheres.
            if (t >= 0 && along >= 0 && along <= len && t < best) {
                best = t;
                bestNormal = glm::normalize(mp + dp * t);
            }
        }
    }
    if (best > maxDistance) return false;
    distance = best;
    normal = bestNormal;
    return true;
}

bool WorldShape::Contains(const Vector3& p) const {
    if (kind == Kind::Box) {
        Vector3 l = ToLocal(*this, p);
        // The surface counts as inside here, unlike in Overlaps, where touching is not enough.
        return std::fabs(l.x) <= halfExtents.x && std::fabs(l.y) <= halfExtents.y && std::fabs(l.z) <= halfExtents.z;
    }
    Vector3 q = ClosestOnSegment(p, p0, p1);
    return Dot(p - q, p - q) <= radius * radius;
}

} // namespace engine
