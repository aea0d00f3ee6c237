#pragma once
// Maps type names in asset documents to factories and named fields to members. Each layer registers
// its own types once:
//
//     registry.Component<Cell>("Cell").Field("index", &Cell::index).Field("frame", &Cell::frame);
//     registry.Asset<GameSettings>("GameSettings").Field("levelSettings", &GameSettings::levelSettings);
//     registry.Struct<LevelSettings>("LevelSettings").Field("levels", &LevelSettings::levels);
//     registry.Enum<ForceMode>({{"Force", ForceMode::Force}, {"Impulse", ForceMode::Impulse}});
//
// A field's C++ type decides how its JSON is read (FieldCodec below): numbers, strings, vectors as
// arrays, colours as arrays or "#RRGGBB[AA]", rotations as Euler degrees, enums by name, lists,
// registered structs, references to objects of the same document ({"ref": "Body/Head"}, or for a
// list of them {"refs": "Body/Leg*"}) and references to other assets by path ("settings/GameSettings").
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Asset.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Json.hpp"
#include "platform/engine/Math.hpp"

namespace Engine {

using JsonValue = nlohmann::json;
class Template;

// Raised for any malformed document; the message names the file, the node path and the field.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a field reader needs while one document is read: where it is (for messages) and the
// references to resolve once the whole hierarchy exists.
class LoadContext {
public:
    explicit LoadContext(std::string file) : file(std::move(file)) {}

    [[noreturn]] void Fail(std::string_view message) const;
    // Runs `resolve` with the object at `path` (relative to the document's root) once the document
    // is built; it returns an error text or an empty string.
    void Defer(std::string path, std::function<std::string(GameObject&)> resolve);
    // The same for every child of "Parent/Prefix*" whose name begins with Prefix, in child order;
    // matching none is an error.
    void DeferEach(std::string pattern, std::function<std::string(GameObject&)> resolve);
    const Asset* FindAsset(std::string_view path, std::type_index type) const;
    const Template* FindTemplate(std::string_view path) const;

    std::string file;
    std::string nodePath;
    std::string field;
    GameObject* object = nullptr;  // the object whose members are being read

    struct Pending {
        std::string path;
        std::string nodePath;
        std::string field;
        GameObject* owner;
        bool isPrefixPattern;  // `path` is "Parent/Prefix*": every child whose name begins with Prefix
        std::function<std::string(GameObject&)> resolve;
    };
    std::vector<Pending> pending;
};

// ---- field codecs ----

struct FieldBinding {
    std::string name;
    std::function<void(void* target, const JsonValue&, LoadContext&)> read;
};

// A registered struct: its fields, readable wherever a field has that type.
template <class T>
struct StructFields {
    static inline std::vector<FieldBinding> fields;
    static inline std::string name;
    static inline bool registered = false;
};

// Reads every member of `json` into `target` through `fields`; an unknown member is an error (it is
// almost always a typo), except the `reserved` ones that the caller reads itself.
void ReadFields(void* target, const std::vector<FieldBinding>& fields, const JsonValue& json,
                LoadContext& context, std::string_view typeName,
                std::initializer_list<std::string_view> reserved = {});

// Anything without a codec of its own is a registered struct, read as an object of named fields.
template <class T, class Enable = void>
struct FieldCodec {
    static_assert(std::is_class_v<T>, "no asset codec for this field type");
    static void Read(const JsonValue& j, T& out, LoadContext& c) {
        if (!StructFields<T>::registered) c.Fail("type is not registered with the asset loader");
        ReadFields(&out, StructFields<T>::fields, j, c, StructFields<T>::name);
    }
};

template <class E>
struct EnumTable {
    static inline std::vector<std::pair<std::string, E>> entries;
};

class TypeRegistry;

template <>
struct FieldCodec<bool> {
    static void Read(const JsonValue& j, bool& out, LoadContext& c) {
        if (!j.is_boolean()) c.Fail("expected true or false");
        out = j.get<bool>();
    }
};

// A number must fit its field: a wider one would wrap or turn into infinity on the way in.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const JsonValue& j, T& out, LoadContext& c) {
        if (!j.is_number()) c.Fail("expected a number");
        using Limits = std::numeric_limits<T>;
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) c.Fail("expected a whole number");
            if (!Json::IntegerFits<T>(j)) {
                c.Fail(j.dump() + " is out of range (" + std::to_string(Limits::min()) + " to " +
                       std::to_string(Limits::max()) + ")");
            }
        } else {
            const double value = j.get<double>();
            if (!(std::abs(value) <= static_cast<double>(Limits::max())))
                c.Fail(j.dump() + " is out of range of a " + std::to_string(sizeof(T) * 8) + "-bit number");
        }
        out = j.get<T>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const JsonValue& j, std::string& out, LoadContext& c) {
        if (!j.is_string()) c.Fail("expected a string");
        out = j.get<std::string>();
    }
};

// For setters that take a view: it points into the document, which outlives the setter's call.
template <>
struct FieldCodec<std::string_view> {
    static void Read(const JsonValue& j, std::string_view& out, LoadContext& c) {
        if (!j.is_string()) c.Fail("expected a string");
        out = j.get_ref<const std::string&>();
    }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static void Read(const JsonValue& j, glm::vec<N, float, glm::defaultp>& out, LoadContext& c);
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
Color ReadColor(const JsonValue& j, LoadContext& c);

template <int N>
void FieldCodec<glm::vec<N, float, glm::defaultp>>::Read(const JsonValue& j,
                                                         glm::vec<N, float, glm::defaultp>& out,
                                                         LoadContext& c) {
    if constexpr (N == 4) {
        out = ReadColor(j, c);
    } else {
        if (!j.is_array() || j.size() != N) c.Fail("expected an array of " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            if (!j[static_cast<std::size_t>(i)].is_number()) c.Fail("expected numbers");
            FieldCodec<float>::Read(j[static_cast<std::size_t>(i)], out[i], c);
        }
    }
}

// Rotations are authored as Euler degrees [x, y, z].
template <>
struct FieldCodec<Quat> {
    static void Read(const JsonValue& j, Quat& out, LoadContext& c) {
        Vec3 euler;
        FieldCodec<Vec3>::Read(j, euler, c);
        out = Math::FromEuler(euler);
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const JsonValue& j, E& out, LoadContext& c) {
        if (j.is_number_integer()) {
            // Only values the table names: an out-of-range number would index past arrays sized by it.
            for (const auto& entry : EnumTable<E>::entries) {
                if (static_cast<long long>(entry.second) == j.get<long long>()) {
                    out = entry.second;
                    return;
                }
            }
        } else if (j.is_string()) {
            for (const auto& [name, value] : EnumTable<E>::entries) {
                if (name == j.get<std::string>()) {
                    out = value;
                    return;
                }
            }
        }
        std::string names;
        for (const auto& entry : EnumTable<E>::entries) names += (names.empty() ? "" : ", ") + entry.first;
        c.Fail("expected one of: " + names);
    }
};

template <class T>
void ReadList(const JsonValue& j, std::vector<T>& out, LoadContext& c) {
    if (!j.is_array()) c.Fail("expected a list");
    out.clear();
    out.resize(j.size());  // sized first: deferred references keep pointers into it
    const std::string field = c.field;
    for (std::size_t i = 0; i < j.size(); ++i) {
        c.field = field + "[" + std::to_string(i) + "]";
        FieldCodec<T>::Read(j[i], out[i], c);
    }
    c.field = field;
}

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const JsonValue& j, std::vector<T>& out, LoadContext& c) { ReadList(j, out, c); }
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static void Read(const JsonValue& j, std::array<T, N>& out, LoadContext& c) {
        if (!j.is_array() || j.size() != N) c.Fail("expected a list of " + std::to_string(N));
        const std::string field = c.field;
        for (std::size_t i = 0; i < N; ++i) {
            c.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(j[i], out[i], c);
        }
        c.field = field;
    }
};

// The handle a reference field gets to `target`: the object itself or its component of type T.
template <class T>
std::string ReferTo(GameObject& target, Ref<T>& out) {
    if constexpr (std::is_same_v<T, GameObject>) {
        out = Ref<GameObject>(&target);
    } else {
        T* component = target.GetComponent<T>();
        if (!component) return "object '" + target.GetName() + "' has no component of the needed type";
        out = Ref<T>(component);
    }
    return {};
}

// A reference to an object of the same document: {"ref": "path/from/root"} or null.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const JsonValue& j, Ref<T>& out, LoadContext& c) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
            c.Fail("expected {\"ref\": \"path\"}");
        Ref<T>* slot = &out;
        c.Defer(j["ref"].get<std::string>(), [slot](GameObject& target) { return ReferTo(target, *slot); });
    }
};

// A list of references: [{"ref": "path"}, ...], or {"refs": "Parent/Prefix*"} for the children of
// Parent whose names begin with Prefix, so that numbered pieces need no line each.
template <class T>
struct FieldCodec<std::vector<Ref<T>>> {
    static void Read(const JsonValue& j, std::vector<Ref<T>>& out, LoadContext& c) {
        if (!j.is_object()) return ReadList(j, out, c);
        if (!j.contains("refs") || !j["refs"].is_string())
            c.Fail("expected {\"refs\": \"Parent/Prefix*\"} or a list");
        out.clear();
        std::vector<Ref<T>>* list = &out;
        c.DeferEach(j["refs"].get<std::string>(),
                    [list](GameObject& target) { return ReferTo(target, list->emplace_back()); });
    }
};

// A settings asset by path ("settings/GameSettings"), or null.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const JsonValue& j, T*& out, LoadContext& c) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) c.Fail("expected an asset path");
        out = const_cast<T*>(static_cast<const T*>(c.FindAsset(j.get<std::string>(), typeid(T))));
    }
};

// A template by path ("templates/Animal1"), or null.
template <>
struct FieldCodec<const Template*> {
    static void Read(const JsonValue& j, const Template*& out, LoadContext& c) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) c.Fail("expected a template path");
        out = c.FindTemplate(j.get<std::string>());
    }
};

// ---- registration ----

struct TypeInfo {
    std::string name;
    std::type_index type;
    std::function<std::shared_ptr<Component>()> makeComponent;  // components
    std::function<std::shared_ptr<Asset>()> makeAsset;          // settings assets
    std::function<Transform&(GameObject&)> useTransform;        // transform kinds
    std::vector<FieldBinding> fields;
};

template <class Owner>
class FieldList {
public:
    explicit FieldList(std::vector<FieldBinding>& fields) : fields(fields) {}

    template <class M, class Base>
    FieldList& Field(std::string name, M Base::*member) {
        static_assert(std::is_base_of_v<Base, Owner>);
        fields.push_back({std::move(name), [member](void* target, const JsonValue& j, LoadContext& c) {
                              FieldCodec<M>::Read(j, static_cast<Base&>(*Cast(target)).*member, c);
                          }});
        return *this;
    }
    // A field applied through a setter (for values that must reach an underlying system).
    template <class V, class Base>
    FieldList& Setter(std::string name, void (Base::*setter)(V)) {
        using Value = std::remove_cvref_t<V>;
        fields.push_back({std::move(name), [setter](void* target, const JsonValue& j, LoadContext& c) {
                              Value value{};
                              FieldCodec<Value>::Read(j, value, c);
                              (static_cast<Base&>(*Cast(target)).*setter)(value);
                          }});
        return *this;
    }
    // Takes over every field registered for a base type.
    template <class Base>
    FieldList& Inherit(const TypeRegistry& registry);

private:
    static Owner* Cast(void* target) {
        if constexpr (std::is_base_of_v<Object, Owner>) {
            return dynamic_cast<Owner*>(static_cast<Object*>(target));
        } else {
            return static_cast<Owner*>(target);
        }
    }
    std::vector<FieldBinding>& fields;
};

class TypeRegistry {
public:
    // The registry the asset database reads with.
    static TypeRegistry& Global();

    template <class T>
    FieldList<T> Component(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T));
        info.makeComponent = [] { return std::make_shared<T>(); };
        return FieldList<T>(info.fields);
    }
    template <class T>
    FieldList<T> Asset(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T));
        info.makeAsset = [] { return std::make_shared<T>(); };
        return FieldList<T>(info.fields);
    }
    template <class T>
    FieldList<T> TransformKind(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T));
        info.useTransform = [](GameObject& object) -> Transform& { return object.UseTransform<T>(); };
        return FieldList<T>(info.fields);
    }
    template <class T>
    FieldList<T> Struct(std::string name) {
        StructFields<T>::name = std::move(name);
        StructFields<T>::registered = true;
        StructFields<T>::fields.clear();
        return FieldList<T>(StructFields<T>::fields);
    }
    template <class E>
    void Enum(std::vector<std::pair<std::string, E>> entries) {
        EnumTable<E>::entries = std::move(entries);
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The name a type is registered under, as assets spell it; the compiler's name when it is not.
    std::string GetName(std::type_index type) const;
    // True when objects of the named type are a T (made once per name and type to find out).
    template <class T>
    bool IsA(std::string_view name) const;

private:
    TypeInfo& Add(std::string name, std::type_index type);
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    mutable std::unordered_map<std::string, bool> isACache;
};

template <class Owner>
template <class Base>
FieldList<Owner>& FieldList<Owner>::Inherit(const TypeRegistry& registry) {
    static_assert(std::is_base_of_v<Base, Owner>);
    const TypeInfo* base = registry.Find(typeid(Base));
    if (!base) throw std::logic_error("base type registered after a type that inherits its fields");
    fields.insert(fields.end(), base->fields.begin(), base->fields.end());
    return *this;
}

template <class T>
bool TypeRegistry::IsA(std::string_view name) const {
    const std::string key = std::string(name) + "|" + typeid(T).name();
    if (auto found = isACache.find(key); found != isACache.end()) return found->second;
    bool result = false;
    if (const TypeInfo* info = Find(name)) {
        if (info->makeComponent) result = dynamic_cast<T*>(info->makeComponent().get()) != nullptr;
        if (info->makeAsset) result = dynamic_cast<T*>(info->makeAsset().get()) != nullptr;
    }
    isACache.emplace(key, result);
    return result;
}

}  // namespace Engine
