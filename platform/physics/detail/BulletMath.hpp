#pragma once
// Conversions between the engine's GLM values and Bullet's. Internal to the physics layer.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/Math.hpp"

namespace Physics::Detail {

inline btVector3 ToBullet(const Engine::Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Engine::Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Engine::Vec3 ToEngine(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Engine::Quat ToEngine(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// A rigid placement: where a body or a collider sits in the world, without scale.
struct Pose {
    Engine::Vec3 position{0};
    Engine::Quat rotation{1, 0, 0, 0};
};

inline btTransform ToBullet(const Pose& pose) {
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}
inline Pose ToPose(const btTransform& t) {
    return {ToEngine(t.getOrigin()), ToEngine(t.getRotation())};
}

// The 2-D kinds live in the plane z = 0 and turn about z only, whatever the object's depth or tilt.
inline Pose Flatten(const Pose& pose) {
    Engine::Quat twist(pose.rotation.w, 0, 0, pose.rotation.z);
    const float length = glm::length(twist);
    twist = length > Engine::Math::Epsilon ? twist / length : Engine::Math::Identity();
    return {{pose.position.x, pose.position.y, 0}, twist};
}

}  // namespace Physics::Detail
