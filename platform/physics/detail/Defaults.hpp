#pragma once
// Surface defaults of every collision object: friction like a common engine's default material, no bounce.
namespace Physics::Detail {

inline constexpr float DefaultFriction = 0.6f;
inline constexpr float DefaultRestitution = 0.0f;

}  // namespace Physics::Detail
