/*
 * Binds the bodies and colliders to the asset loader. RegisterTypes names each component and the
 * fields an asset may set; WithBodyFields and WithColliderFields add what a family shares and
 * return the list, so that the concrete type's own fields can be chained on. The two FieldCodec
 * readers turn authored constraints into bits, both through ReadFlags, and differ in the name
 * table they pass.
 */
#include "platform/physics/PhysicsTypes.hpp"

#include <span>
#include <string>
#include <string_view>

#include "platform/physics/Collider.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace {

// One authored name and its bits; a combined name such as FreezeAll carries several bits at once.
struct FlagName {
    std::string_view name;
    unsigned bits;
};

using C3 = Physics::RigidbodyConstraints;
using C2 = Physics::RigidbodyConstraints2D;

// A flag needs an entry here before its name or its bit is accepted: ReadFlags takes the union of
// this table as the set of known bits.
constexpr FlagName Constraints3D[] = {
    {"None", C3::None},
    {"FreezePositionX", C3::FreezePositionX},
    {"FreezePositionY", C3::FreezePositionY},
    {"FreezePositionZ", C3::FreezePositionZ},
    {"FreezeRotationX", C3::FreezeRotationX},
    {"FreezeRotationY", C3::FreezeRotationY},
    {"FreezeRotationZ", C3::FreezeRotationZ},
    {"FreezePosition", C3::FreezePosition},
    {"FreezeRotation", C3::FreezeRotation},
    {"FreezeAll", C3::FreezeAll},
};

constexpr FlagName Constraints2D[] = {
    {"None", C2::None},
    {"FreezePositionX", C2::FreezePositionX},
    {"FreezePositionY", C2::FreezePositionY},
    {"FreezeRotation", C2::FreezeRotation},
    {"FreezeAll", C2::FreezeAll},
};

// Matches exactly, case included. An unknown name and a value that is not a string both end in the
// failure below, which lists the accepted names in table order.
unsigned BitsOfName(const Engine::JsonValue& j, std::span<const FlagName> names, Engine::LoadContext& c) {
    if (j.is_string()) {
        for (const FlagName& flag : names) {
            if (flag.name == j.get_ref<const std::string&>()) return flag.bits;
        }
    }
    std::string list;
    for (const FlagName& flag : names) list += (list.empty() ? "" : ", ") + std::string(flag.name);
    // Nothing is returned after this call, so Fail must not come back.
    c.Fail("expected flag names, each one of: " + list);
}

// A list of names, one name, or the bits as a number (which must name known flags only).
unsigned ReadFlags(const Engine::JsonValue& j, std::span<const FlagName> names, Engine::LoadContext& c) {
    // The known bits are the union of the table: 126 for the 3-D flags, 7 for the 2-D ones. So 80
    // (16 + 64) freezes rotation about x and z of a 3-D body, while 1 is refused there, although
    // it is FreezePositionX in 2-D.
    if (j.is_number()) {
        unsigned known = 0;
        for (const FlagName& flag : names) known |= flag.bits;
        // Negative and fractional numbers fail the first test. The second compares at full width:
        // 4294967298 cut to 32 bits would become 2 and pass as a known flag.
        if (!j.is_number_unsigned() ||
            (j.get<unsigned long long>() & ~static_cast<unsigned long long>(known)))
            c.Fail("expected flag bits of the known flags");
        return j.get<unsigned>();
    }
    if (!j.is_array()) return BitsOfName(j, names, c);
    // The field name carries the index while an entry is read, as in constraints[1], so that a
    // failure can name the entry. The plain name is put back after the loop.
    const std::string field = c.field;
    unsigned bits = 0;
    for (std::size_t i = 0; i < j.size(); ++i) {
        c.field = field + "[" + std::to_string(i) + "]";
        // OR makes repeated and overlapping names harmless, and an empty list gives 0. Entries
        // must be names; a number inside a list fails.
        bits |= BitsOfName(j[i], names, c);
    }
    c.field = field;
    return bits;
}

template <class T>
Engine::FieldList<T> WithBodyFields(Engine::FieldList<T> fields) {
    using Physics::Body;
    fields.Field("mass", &Body::mass)
        .Field("drag", &Body::drag)
        .Field("angularDrag", &Body::angularDrag)
        .Field("isKinematic", &Body::isKinematic)
        .Field("collisionDetectionMode", &Body::collisionDetectionMode);
    return fields;
}

template <class T>
Engine::FieldList<T> WithColliderFields(Engine::FieldList<T> fields) {
    fields.Field("isTrigger", &Physics::ColliderBase::isTrigger);
    // The family decides the name at compile time: 3-D colliders are placed by `center`, planar
    // ones by `offset`.
    if constexpr (std::is_base_of_v<Physics::Collider, T>) fields.Field("center", &Physics::Collider::center);
    if constexpr (std::is_base_of_v<Physics::Collider2D, T>)
        fields.Field("offset", &Physics::Collider2D::offset);
    return fields;
}

}  // namespace

namespace Engine {

void FieldCodec<Physics::RigidbodyConstraints::Flags>::Read(const JsonValue& j,
                                                            Physics::RigidbodyConstraints::Flags& out,
                                                            LoadContext& c) {
    // The enum has a fixed unsigned base, so it can hold a combination such as 80 that has no
    // enumerator of its own.
    out = static_cast<Physics::RigidbodyConstraints::Flags>(ReadFlags(j, Constraints3D, c));
}

void FieldCodec<Physics::RigidbodyConstraints2D::Flags>::Read(const JsonValue& j,
                                                              Physics::RigidbodyConstraints2D::Flags& out,
                                                              LoadContext& c) {
    out = static_cast<Physics::RigidbodyConstraints2D::Flags>(ReadFlags(j, Constraints2D, c));
}

}  // namespace Engine

namespace Physics {

void RegisterTypes() {
    // The registry is global, so one pass per process serves all runtimes.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();

    registry.Enum<CollisionDetectionMode>(
        {{"Discrete", CollisionDetectionMode::Discrete}, {"Continuous", CollisionDetectionMode::Continuous}});

    // `constraints` is a plain unsigned in the body. Going through the setter, whose parameter is
    // the Flags type, is what brings in the codec that reads names.
    WithBodyFields(registry.Component<Rigidbody>("Rigidbody"))
        .Field("useGravity", &Rigidbody::useGravity)
        .Setter("constraints", &Rigidbody::SetConstraints);
    WithBodyFields(registry.Component<Rigidbody2D>("Rigidbody2D"))
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Setter("constraints", &Rigidbody2D::SetConstraints);

    WithColliderFields(registry.Component<BoxCollider>("BoxCollider")).Field("size", &BoxCollider::size);
    WithColliderFields(registry.Component<SphereCollider>("SphereCollider"))
        .Field("radius", &SphereCollider::radius);
    WithColliderFields(registry.Component<CapsuleCollider>("CapsuleCollider"))
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    WithColliderFields(registry.Component<PolygonCollider2D>("PolygonCollider2D"))
        .Field("paths", &PolygonCollider2D::paths);
}

}  // namespace Physics
