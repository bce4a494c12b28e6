/*
 * Scalar, vector, rotation and colour helpers without state, in degrees on the outside and radians
 * inside. Much of the care goes into edge cases: inputs to acos and asin are clamped against
 * rounding, and zero lengths are caught before a division. Euler and EulerAngles must keep the
 * same rotation order to stay inverses.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::Math {

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }
float RoundHalfEvenToFloat(float value) { return std::nearbyint(value); }

bool Approximately(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    return glm::dot(d, d) < kVectorEpsilonSq;
}

bool Approximately(const Vector2& a, const Vector2& b) {
    Vector2 d = a - b;
    return glm::dot(d, d) < kVectorEpsilonSq;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000. Near zero the fixed floor
    // takes over, so two zeros still pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.17549435e-38f * 8);
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target prevents overshoot: steps of 3 from 0 to 10 give 3, 6, 9, 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sq = glm::dot(d, d);
    // Returning on zero distance avoids dividing by it below. A negative delta skips the snap and
    // moves away from the target.
    if (sq == 0.0f || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = std::sqrt(sq);
    return current + d / dist * maxDistanceDelta;
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value.
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Nearly equal rotations give exactly 0, which RotateTowards tests before it divides.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and 30 allowed, t is one third.
    float t = std::min(1.0f, maxDegreesDelta / angle);
    return glm::slerp(from, to, t);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return Identity();
    Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Forward parallel to up: any right vector will do.
        r = glm::cross(std::fabs(f.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    float c = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Rad2Deg;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion Euler(const Vector3& d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to 360 itself, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    float sx = -m[2][1];
    sx = Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Beyond about 89.2 degrees of x, the entries used here are close to zero and no longer
    // separate y from z.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

Color LerpColor(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace engine::Math
