#pragma once
// Asset-loader bindings of the physics components. Constraint flags are authored by name, as a list
// ("constraints": ["FreezeRotationX", "FreezeRotationZ"]), a single name ("FreezeRotation") or the
// bits as a number.
#include "platform/engine/TypeRegistry.hpp"
#include "platform/physics/Physics.hpp"

namespace Physics {

// Registers the bodies and colliders with Engine::TypeRegistry::Global(); later calls do nothing.
void RegisterTypes();

}  // namespace Physics

namespace Engine {

template <>
struct FieldCodec<Physics::RigidbodyConstraints::Flags> {
    static void Read(const JsonValue& j, Physics::RigidbodyConstraints::Flags& out, LoadContext& c);
};

template <>
struct FieldCodec<Physics::RigidbodyConstraints2D::Flags> {
    static void Read(const JsonValue& j, Physics::RigidbodyConstraints2D::Flags& out, LoadContext& c);
};

}  // namespace Engine
