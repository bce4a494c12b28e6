#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace Math {

inline constexpr float Deg2Rad = 0.0174532924f;
inline constexpr float Rad2Deg = 57.29578f;
// Two vectors count as equal below this squared distance.
inline constexpr float kVectorEpsilonSq = 9.99999944e-11f;

// Nearest whole number, halves to even.
int RoundHalfEven(float value);
float RoundHalfEvenToFloat(float value);

bool Approximately(const Vector3& a, const Vector3& b);
bool Approximately(const Vector2& a, const Vector2& b);
bool Approximately(float a, float b);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
// Degrees between two directions, 0..180.
float Angle(const Vector3& from, const Vector3& to);
float Angle(const Quaternion& a, const Quaternion& b);

// Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
Vector3 EulerAngles(const Quaternion& q); // each in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);

Quaternion Identity();
Color LerpColor(const Color& a, const Color& b, float t);

} // namespace Math
} // namespace engine
