#pragma once
// The value types a tween can animate, and how they are packed into the library's storage.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Tweening {

namespace detail {

// Plain numeric kinds first: they interpolate component-wise.
enum class NodeKind : std::uint8_t { Float, Vec2, Vec3, Color, Quat, Shake, Text, Sequence };

template <class T>
struct ValueTraits;

template <>
struct ValueTraits<float> {
    static constexpr NodeKind Kind = NodeKind::Float;
    static glm::vec4 Pack(float value) { return {value, 0.0f, 0.0f, 0.0f}; }
};
template <>
struct ValueTraits<glm::vec2> {
    static constexpr NodeKind Kind = NodeKind::Vec2;
    static glm::vec4 Pack(glm::vec2 value) { return {value, 0.0f, 0.0f}; }
};
template <>
struct ValueTraits<glm::vec3> {
    static constexpr NodeKind Kind = NodeKind::Vec3;
    static glm::vec4 Pack(glm::vec3 value) { return {value, 0.0f}; }
};
// Colours are RGBA 4-vectors, as the engine's Color is.
template <>
struct ValueTraits<glm::vec4> {
    static constexpr NodeKind Kind = NodeKind::Color;
    static glm::vec4 Pack(glm::vec4 value) { return value; }
};
template <>
struct ValueTraits<glm::quat> {
    static constexpr NodeKind Kind = NodeKind::Quat;
    static glm::vec4 Pack(glm::quat value) { return {value.x, value.y, value.z, value.w}; }
};

inline glm::quat UnpackRotation(glm::vec4 packed) {
    return glm::quat(packed.w, packed.x, packed.y, packed.z);
}

}  // namespace detail

template <class T>
concept Tweenable = requires {
    detail::ValueTraits<T>::Kind;
};

}  // namespace Tweening
