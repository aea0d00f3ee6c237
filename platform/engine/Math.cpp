/*
 * Builds rotations, reads them back as angles, and supplies small interpolation, stepping and
 * comparison helpers. FromEuler and ToEuler rely on the same rotation order, so a change to one
 * needs the matching change in the other. Angles are degrees at the interface and radians only
 * around the trigonometric calls.
 */
#include "platform/engine/Math.hpp"

#include <algorithm>
#include <cmath>

namespace Engine::Math {

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat FromEuler(const Vec3& degrees) {
    return AngleAxis(degrees.y, Up) * AngleAxis(degrees.x, Right) * AngleAxis(degrees.z, Forward);
}

namespace {
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // Snaps angles just under a full turn to 0, so rounding noise does not read as nearly 360:
    // -0.00005 becomes 359.99995, then 0.
    if (wrapped >= 360.0f - 1e-4f) wrapped = 0;
    return wrapped;
}
}  // namespace

Vec3 ToEuler(const Quat& rotation) {
    // Rotation matrix of Ry * Rx * Rz; read the angles back from its entries.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m[col][row]
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // Without the clamp above, rounding could push the value just past 1, where asin gives NaN.
    const float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: fold the roll into y
        // Near x = 90 or -90 the y and z turns share an axis, so only their combination can be
        // read back.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::dot(forward, forward) < Epsilon * Epsilon) return Identity();
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {  // forward parallel to up: pick any right vector
        r = glm::cross(std::abs(f.x) < 0.9f ? Right : Forward, f);
    }
    r = glm::normalize(r);
    // Already unit length, since f and r are unit vectors at right angles. The basis columns are
    // where +x, +y and +z end up.
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quat NLerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // A quaternion and its negative are the same rotation; flipping the sign on a negative dot
    // product takes the shorter arc.
    Quat target = glm::dot(a, b) < 0 ? -b : b;
    Quat q(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
           a.z + (target.z - a.z) * t);
    return glm::normalize(q);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
    const Vec3 delta = target - current;
    const float distance = glm::length(delta);
    // Returning the target prevents overshoot. The zero test still matters for a negative step,
    // where the division below would be by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < Epsilon * Epsilon;
}

bool Approximately(float a, float b) {
    // The tolerance is 1e-6 up to magnitude 1 and grows with the larger value beyond it: about
    // 0.001 at 1000.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference is -340, and adding 360 gives the short turn of 20.
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

float Angle(const Vec3& from, const Vec3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)));
}

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the rotation's columns makes the matrix scale a point first, then rotate it, then
    // move it.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1);
    return m;
}

}  // namespace Engine::Math
