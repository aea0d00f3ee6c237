#pragma once
// Math on GLM in the world frame of the game: y up, +z forward, +x right (left-handed). Euler angles
// are in degrees and applied z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in 0..1

namespace Math {

inline constexpr float Epsilon = 1e-5f;
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Right{1, 0, 0};

inline Quat Identity() {
    return Quat(1, 0, 0, 0);
}

// Rotation from Euler degrees: z first, then x, then y.
Quat FromEuler(const Vec3& degrees);
// Euler degrees (each in 0..360) of a rotation, the inverse of FromEuler.
Vec3 ToEuler(const Quat& rotation);
// A rotation that turns +z onto `forward` with `up` as the up direction; identity for a zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);
// Normalised linear interpolation along the shorter arc, t clamped to 0..1.
Quat NLerp(const Quat& a, const Quat& b, float t);
Quat AngleAxis(float degrees, const Vec3& axis);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);
float MoveTowards(float current, float target, float maxDelta);
// Equal when the squared distance is below 1e-5 squared.
bool Approximately(const Vec3& a, const Vec3& b);
bool Approximately(float a, float b);
float Clamp01(float value);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float DeltaAngle(float current, float target);
// Angle in degrees between two directions.
float Angle(const Vec3& from, const Vec3& to);
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace Math
}  // namespace Engine
