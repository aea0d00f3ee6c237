/*
 * Teaches the asset loader to read render data from JSON, in two halves. RegisterTypes fills the
 * global type registry with tables tying JSON keys and enum spellings to C++ members, and the
 * FieldCodec specialisations at the end read values that have a short form, such as a bare number
 * or a name. The halves meet in ReadStructObject, which reads the object form of a value through
 * the table registered for its type, so RegisterTypes has to run before such values are loaded.
 * Errors go through LoadContext: the readers extend its field path on the way into nested values
 * and put it back on the way out, so a message names the exact place.
 */
#include "platform/render/RenderTypes.hpp"

#include <string_view>

#include "platform/render/Animator.hpp"
#include "platform/render/AnimatorController.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"

namespace {

using Engine::FieldCodec;
using Engine::JsonValue;
using Engine::LoadContext;

// One row pairing a spelling used in documents with its kind. The view needs no owner because the
// rows point at string literals.
struct PrimitiveName {
    std::string_view name;
    Render::PrimitiveKind kind;
};

// Serves both the lookup and the list in the error message, so a new kind becomes loadable and
// documented with one row. These spellings are separate from Mesh::GetKindName, which says
// "RoundedBox" where documents write "roundedBox".
constexpr PrimitiveName Primitives[] = {
    {"cube", Render::PrimitiveKind::Cube},       {"sphere", Render::PrimitiveKind::Sphere},
    {"capsule", Render::PrimitiveKind::Capsule}, {"cylinder", Render::PrimitiveKind::Cylinder},
    {"cone", Render::PrimitiveKind::Cone},       {"plane", Render::PrimitiveKind::Plane},
    {"quad", Render::PrimitiveKind::Quad},       {"roundedBox", Render::PrimitiveKind::RoundedBox},
};

// Looks the name up by exact, case-sensitive comparison: "sphere" is found, "Sphere" is not. A
// value that is not a string skips the search and ends in the same error as an unknown name.
Render::PrimitiveKind ReadPrimitiveKind(const JsonValue& j, LoadContext& c) {
    if (j.is_string()) {
        for (const PrimitiveName& primitive : Primitives) {
            if (primitive.name == j.get_ref<const std::string&>()) return primitive.kind;
        }
    }
    // Builds "cube, sphere, capsule, ..." from the table; the separator is left out while the list
    // is still empty.
    std::string names;
    for (const PrimitiveName& primitive : Primitives)
        names += (names.empty() ? "" : ", ") + std::string(primitive.name);
    // There is no return after this, so the function relies on Fail leaving by other means than
    // returning. The readers below lean on the same behaviour.
    c.Fail("expected a primitive, one of: " + names);
}

// The values beside "primitive"; a number as the size is the same on every axis.
void ReadPrimitiveParams(const JsonValue& j, Render::PrimitiveParams& params, LoadContext& c) {
    // Kept as a copy because each pass rebuilds the path from it. Appending to c.field directly
    // would pile the keys up, as in "mesh.size.segments".
    const std::string field = c.field;
    for (auto member = j.begin(); member != j.end(); ++member) {
        const std::string& key = member.key();
        const JsonValue& value = member.value();
        c.field = field + "." + key;
        // The caller has already read the kind. The key still has to be let through here, or it
        // would reach the unknown-field error.
        if (key == "primitive") continue;
        if (key == "size" && value.is_number()) {
            // A size of 2 becomes (2, 2, 2), replacing all three default axes, including the zero
            // height a plane starts with.
            params.size = Engine::Vec3(value.get<float>());
        } else if (key == "size") {
            FieldCodec<Engine::Vec3>::Read(value, params.size, c);
        } else if (key == "cornerRadius") {
            FieldCodec<float>::Read(value, params.cornerRadius, c);
        } else if (key == "segments") {
            FieldCodec<int>::Read(value, params.segments, c);
        } else if (key == "rings") {
            FieldCodec<int>::Read(value, params.rings, c);
        } else {
            // Keys are checked against one list for every kind, so a misspelt key stops the load,
            // while "cornerRadius" on a sphere is accepted even though the shape does not use it.
            c.Fail("unknown field");
        }
    }
    // Put back so that an error raised later by the caller does not name the last key read here.
    c.field = field;
}

// Adds the material keys to any type derived from MaterialDescription, so the inline form and the
// asset form accept the same ones. The base-class member pointers also work for a derived Owner.
template <class Owner>
Engine::FieldList<Owner> WithMaterialFields(Engine::FieldList<Owner> fields) {
    using Render::MaterialDescription;
    fields.Field("shader", &MaterialDescription::shader)
        .Field("color", &MaterialDescription::color)
        .Field("texture", &MaterialDescription::texture)
        .Field("textureOffset", &MaterialDescription::textureOffset)
        .Field("textureScale", &MaterialDescription::textureScale)
        .Field("properties", &MaterialDescription::properties);
    return fields;
}

// The material goes in through SetSharedMaterial instead of a direct write to a member. The list
// is returned so that a renderer type can chain further fields of its own.
template <class Owner>
Engine::FieldList<Owner> WithRendererFields(Engine::FieldList<Owner> fields) {
    fields.Setter("material", &Render::Renderer::SetSharedMaterial);
    return fields;
}

// A registered struct that also has a short form: `j` is its object form.
template <class T>
void ReadStructObject(const JsonValue& j, T& out, LoadContext& c) {
    // Fails when RegisterTypes has not run yet, before the empty table is used.
    if (!Engine::StructFields<T>::registered) c.Fail("type is not registered with the asset loader");
    // Reads through the field table directly. Going through FieldCodec<T> would recurse without
    // end for RandomRange and RandomColor, whose codecs call this function.
    Engine::ReadFields(&out, Engine::StructFields<T>::fields, j, c, Engine::StructFields<T>::name);
}

}  // namespace

namespace Render {
namespace {

// The strings are the spellings documents use. An enumerator can be renamed in C++ without
// touching them, but changing a string breaks the documents that contain it.
void RegisterEnums(Engine::TypeRegistry& registry) {
    registry.Enum<ParameterKind>({{"Float", ParameterKind::Float},
                                  {"Bool", ParameterKind::Bool},
                                  {"Trigger", ParameterKind::Trigger}});
    registry.Enum<ConditionMode>({{"If", ConditionMode::If},
                                  {"IfNot", ConditionMode::IfNot},
                                  {"Greater", ConditionMode::Greater},
                                  {"Less", ConditionMode::Less}});
    registry.Enum<MotionKind>({{"Idle", MotionKind::Idle},
                               {"Bob", MotionKind::Bob},
                               {"Waddle", MotionKind::Waddle},
                               {"Squash", MotionKind::Squash},
                               {"Spin", MotionKind::Spin},
                               {"Hop", MotionKind::Hop},
                               {"Sink", MotionKind::Sink}});
    registry.Enum<IKGoal>({{"LeftFoot", IKGoal::LeftFoot},
                           {"RightFoot", IKGoal::RightFoot},
                           {"LeftHand", IKGoal::LeftHand},
                           {"RightHand", IKGoal::RightHand}});
    registry.Enum<SimulationSpace>({{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
    registry.Enum<EmissionShape>({{"Point", EmissionShape::Point},
                                  {"Sphere", EmissionShape::Sphere},
                                  {"Hemisphere", EmissionShape::Hemisphere},
                                  {"Cone", EmissionShape::Cone}});
}

// Registers the small structs first, then the controller asset that gathers them, then the
// component that refers to a controller.
void RegisterAnimation(Engine::TypeRegistry& registry) {
    registry.Struct<Motion>("Motion")
        .Field("kind", &Motion::kind)
        .Field("node", &Motion::node)
        .Field("amplitude", &Motion::amplitude)
        .Field("frequency", &Motion::frequency);
    registry.Struct<AnimatorParameter>("AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("kind", &AnimatorParameter::kind)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
    registry.Struct<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
    registry.Struct<AnimatorTransition>("AnimatorTransition")
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration);
    registry.Struct<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("motions", &AnimatorState::motions)
        .Field("duration", &AnimatorState::duration)
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed)
        .Field("transitions", &AnimatorState::transitions);
    registry.Struct<IKGoalNode>("IKGoalNode")
        .Field("goal", &IKGoalNode::goal)
        .Field("node", &IKGoalNode::node);
    registry.Asset<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("anyStateTransitions", &AnimatorController::anyStateTransitions)
        .Field("defaultState", &AnimatorController::defaultState)
        .Field("ikGoals", &AnimatorController::ikGoals);
    registry.Component<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("useUnscaledTime", &Animator::useUnscaledTime);
}

void RegisterParticles(Engine::TypeRegistry& registry) {
    using System = ParticleSystem;
    // RandomRange and RandomColor have codecs of their own, yet still need these entries: without
    // them a plain number or colour would load, but {"min", "max"} would fail as unregistered.
    registry.Struct<RandomRange>("RandomRange")
        .Field("min", &RandomRange::min)
        .Field("max", &RandomRange::max);
    registry.Struct<RandomColor>("RandomColor")
        .Field("min", &RandomColor::min)
        .Field("max", &RandomColor::max);
    registry.Struct<Burst>("Burst").Field("time", &Burst::time).Field("count", &Burst::count);
    registry.Struct<System::MainModule>("MainModule")
        .Field("duration", &System::MainModule::duration)
        .Field("loop", &System::MainModule::loop)
        .Field("startDelay", &System::MainModule::startDelay)
        .Field("startLifetime", &System::MainModule::startLifetime)
        .Field("startSpeed", &System::MainModule::startSpeed)
        .Field("startSize", &System::MainModule::startSize)
        .Field("startColor", &System::MainModule::startColor)
        .Field("gravityModifier", &System::MainModule::gravityModifier)
        .Field("maxParticles", &System::MainModule::maxParticles)
        .Field("playOnAwake", &System::MainModule::playOnAwake)
        .Field("simulationSpace", &System::MainModule::simulationSpace)
        .Field("useUnscaledTime", &System::MainModule::useUnscaledTime)
        .Field("simulationSpeed", &System::MainModule::simulationSpeed);
    registry.Struct<System::EmissionModule>("EmissionModule")
        .Field("enabled", &System::EmissionModule::enabled)
        .Field("rateOverTime", &System::EmissionModule::rateOverTime)
        .Field("bursts", &System::EmissionModule::bursts);
    registry.Struct<System::ShapeModule>("ShapeModule")
        .Field("shape", &System::ShapeModule::shape)
        .Field("radius", &System::ShapeModule::radius)
        .Field("angle", &System::ShapeModule::angle);
    registry.Struct<System::LifetimeModule>("LifetimeModule")
        .Field("endSize", &System::LifetimeModule::endSize)
        .Field("endColor", &System::LifetimeModule::endColor);
    registry.Component<System>("ParticleSystem")
        .Field("main", &System::main)
        .Field("emission", &System::emission)
        .Field("shape", &System::shape)
        .Field("overLifetime", &System::overLifetime);
}

void RegisterRenderers(Engine::TypeRegistry& registry) {
    // Needed for materials written inline, which the material codec reads as a
    // MaterialDescription. The asset on the next line gets the same keys.
    WithMaterialFields(registry.Struct<MaterialDescription>("MaterialDescription"));
    WithMaterialFields(registry.Asset<MaterialAsset>("Material"));
    registry.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("pixelWidth", &Camera::pixelWidth)
        .Field("pixelHeight", &Camera::pixelHeight)
        .Field("isMain", &Camera::isMain)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask);
    // The key is "mesh" although the member is sharedMesh; the skinned renderer below follows the
    // same convention.
    registry.Component<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::sharedMesh);
    WithRendererFields(registry.Component<MeshRenderer>("MeshRenderer"));
    WithRendererFields(registry.Component<SkinnedMeshRenderer>("SkinnedMeshRenderer"))
        .Field("mesh", &SkinnedMeshRenderer::sharedMesh);
}

}  // namespace

// Makes a new material on every call, so sharing is up to the caller: MaterialAsset keeps one
// result, while the inline form calls this for each value read.
std::shared_ptr<Material> MaterialDescription::Build(std::string name) const {
    auto material = std::make_shared<Material>(shader, std::move(name));
    material->SetColor(color);
    // Offset and scale belong to the main texture and are applied only with one. A description
    // giving "textureScale" but no "texture" leaves the scale unused.
    if (!texture.empty()) {
        material->SetMainTexture(texture);
        material->SetTextureOffset(Material::MainTextureId(), textureOffset);
        material->SetTextureScale(Material::MainTextureId(), textureScale);
    }
    // Single numbers arrive here as vectors too, with the number in x, so one setter covers both
    // forms. They are applied after the colour and texture settings.
    for (const auto& [property, value] : properties.values) material->SetVector(property, value);
    return material;
}

void RegisterTypes() {
    // Set before the registrations run, so a repeated call returns without adding the same types
    // again.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    RegisterEnums(registry);
    RegisterAnimation(registry);
    RegisterParticles(registry);
    RegisterRenderers(registry);
}

}  // namespace Render

namespace Engine {

// Accepts null for no mesh, a bare name, or an object. "capsule" and {"primitive": "capsule"} both
// end up with the default parameters and therefore the same cached mesh.
void FieldCodec<std::shared_ptr<Render::Mesh>>::Read(const JsonValue& j, std::shared_ptr<Render::Mesh>& out,
                                                     LoadContext& c) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (j.is_string()) {
        out = Render::Mesh::Primitive(ReadPrimitiveKind(j, c));
        return;
    }
    // The type is tested first, so a number or array never reaches the key lookup. The lookup of
    // "primitive" below depends on this check, since indexing a const JSON object needs the key to
    // exist.
    if (!j.is_object() || !j.contains("primitive"))
        c.Fail("expected {\"primitive\": \"sphere\", ...} or a primitive name");
    const std::string field = c.field;
    c.field = field + ".primitive";
    const Render::PrimitiveKind kind = ReadPrimitiveKind(j["primitive"], c);
    c.field = field;
    // The defaults depend on the kind, so the kind is read first wherever it stands in the object.
    // {"primitive": "capsule", "segments": 12} keeps the size (1, 2, 1) and changes only the
    // segments.
    Render::PrimitiveParams params = Render::PrimitiveParams::DefaultFor(kind);
    ReadPrimitiveParams(j, params, c);
    out = Render::Mesh::Primitive(kind, params);
}

// A path yields the asset's own material, so every field naming it holds the same object and sees
// changes made to it. An object yields a separate material, even when two descriptions are equal.
void FieldCodec<std::shared_ptr<Render::Material>>::Read(const JsonValue& j,
                                                         std::shared_ptr<Render::Material>& out,
                                                         LoadContext& c) {
    if (j.is_null()) {
        out.reset();
    } else if (j.is_string()) {
        const std::string& path = j.get_ref<const std::string&>();
        // Checked here too: an asset loaded earlier under this path may be of another type.
        const auto* asset =
            dynamic_cast<const Render::MaterialAsset*>(c.FindAsset(path, typeid(Render::MaterialAsset)));
        // A null result from the lookup also passes through dynamic_cast as null and is reported
        // here.
        if (!asset) c.Fail("asset '" + path + "' is not a Material");
        out = asset->GetMaterial();
    } else if (j.is_object()) {
        Render::MaterialDescription description;
        ReadStructObject(j, description, c);
        out = description.Build({});
    } else {
        c.Fail("expected a material asset path or {\"shader\": ..., \"color\": ...}");
    }
}

void FieldCodec<Render::MaterialProperties>::Read(const JsonValue& j, Render::MaterialProperties& out,
                                                  LoadContext& c) {
    if (!j.is_object()) c.Fail("expected an object of property names and values");
    // The values read replace earlier contents instead of adding to them.
    out.values.clear();
    const std::string field = c.field;
    for (auto member = j.begin(); member != j.end(); ++member) {
        c.field = field + "." + member.key();
        const JsonValue& value = member.value();
        if (value.is_number()) {
            // A number fills x and leaves the rest zero: 0.5 is stored as (0.5, 0, 0, 0).
            out.values.emplace_back(member.key(), Vec4(value.get<float>(), 0, 0, 0));
        } else if (value.is_array() || value.is_string()) {
            out.values.emplace_back(member.key(), ReadColor(value, c));
        } else {
            // Booleans, nulls and nested objects end here, with the path already naming the
            // property.
            c.Fail("expected a number or a colour");
        }
    }
    c.field = field;
}

void FieldCodec<Render::RandomRange>::Read(const JsonValue& j, Render::RandomRange& out, LoadContext& c) {
    if (j.is_number()) {
        // A single number is a range of no width: 2 gives min = max = 2.
        out.min = out.max = j.get<float>();
    } else if (j.is_object()) {
        ReadStructObject(j, out, c);
    } else {
        c.Fail("expected a number or {\"min\": ..., \"max\": ...}");
    }
}

// Only an object is taken as a range. Everything else goes to ReadColor, which decides whether it
// is a colour, and the result becomes both ends.
void FieldCodec<Render::RandomColor>::Read(const JsonValue& j, Render::RandomColor& out, LoadContext& c) {
    if (j.is_object()) {
        ReadStructObject(j, out, c);
    } else {
        out.min = out.max = ReadColor(j, c);
    }
}

}  // namespace Engine
