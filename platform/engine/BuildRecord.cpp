/*
 * Collects the values a build applies to each object and prints the finished tree as text. Fields
 * and Reference fill two maps keyed by object address, and Describe walks the hierarchy and looks
 * each object up in them. The objects must therefore still be alive when Describe runs, and calls
 * for objects outside the given roots leave no trace in the text.
 */
#include "platform/engine/BuildRecord.hpp"

#include <cstdio>
#include <optional>

namespace Engine {
namespace {

// References are recorded where they resolve, so their written form ({"ref"} or {"refs"}) is left out.
std::optional<JsonValue> WithoutReferences(const JsonValue& value) {
    if (value.is_object()) {
        if (value.contains("ref") || value.contains("refs")) return std::nullopt;
        JsonValue kept = JsonValue::object();
        for (auto member = value.begin(); member != value.end(); ++member) {
            if (auto inner = WithoutReferences(member.value())) kept[member.key()] = std::move(*inner);
        }
        return kept;
    }
    if (value.is_array()) {
        JsonValue kept = JsonValue::array();
        for (const JsonValue& element : value) {
            if (auto inner = WithoutReferences(element)) kept.push_back(std::move(*inner));
        }
        // An array that held nothing but references disappears, while one written empty stays as
        // []. In a mixed array only the references go: [{"ref": "A"}, 2] becomes [2.0].
        if (kept.empty() && !value.empty()) return std::nullopt;
        return kept;
    }
    if (value.is_number()) return JsonValue(value.get<double>());  // 1 and 1.0 read alike
    return value;
}

// Nine significant digits are enough to tell any two floats apart, so different placements never
// print alike. {0, 1.5, 0} gives "0 1.5 0".
std::string Numbers(std::initializer_list<float> values) {
    std::string text;
    char buffer[32];
    for (float value : values) {
        std::snprintf(buffer, sizeof buffer, "%s%.9g", text.empty() ? "" : " ", static_cast<double>(value));
        text += buffer;
    }
    return text;
}

}  // namespace

void BuildRecord::Fields(const GameObject& object, int slot, const std::string& type,
                         const JsonValue& fields) {
    // Created even when no field survives, so the slot prints its type with {} instead of "without
    // fields". Repeated calls for a slot merge: {"a": 1, "b": 2} followed by {"b": 3} leaves a =
    // 1.0 and b = 3.0.
    Applied& entry = applied[{&object, slot}];
    entry.type = type;
    for (auto member = fields.begin(); member != fields.end(); ++member) {
        if (member.key() == "type") continue;
        if (auto kept = WithoutReferences(member.value())) {
            entry.fields[member.key()] = std::move(*kept);
        } else {
            // A reference written over an earlier plain value must remove it, or the text would
            // show a value that was replaced.
            entry.fields.erase(member.key());
        }
    }
}

void BuildRecord::Reference(const GameObject& owner, const std::string& field, const GameObject& target) {
    // The path is copied as text now, so renaming or moving the target later does not change the
    // record.
    references[&owner][field] = target.GetPath();
}

std::string BuildRecord::Describe(const std::vector<GameObject*>& roots) const {
    std::string out;
    for (const GameObject* root : roots) DescribeObject(*root, out);
    return out;
}

void BuildRecord::DescribeObject(const GameObject& object, std::string& out) const {
    const Transform& transform = object.GetTransform();
    const Vec3& position = transform.GetLocalPosition();
    const Quat& rotation = transform.GetLocalRotation();
    const Vec3& scale = transform.GetLocalScale();
    out += object.GetPath() + (object.IsActiveSelf() ? "" : " inactive") + " layer " +
           std::to_string(object.GetLayer()) + "\n  at " + Numbers({position.x, position.y, position.z}) +
           " turn " + Numbers({rotation.x, rotation.y, rotation.z, rotation.w}) + " scale " +
           Numbers({scale.x, scale.y, scale.z}) + "\n";
    const int count = static_cast<int>(object.GetAllComponents().size());
    // Slot -1 puts the transform ahead of the components; without an entry it prints nothing.
    for (int slot = -1; slot < count; ++slot) {
        auto found = applied.find({&object, slot});
        if (found != applied.end()) {
            out += "  " + found->second.type + " " + found->second.fields.dump() + "\n";
        } else if (slot >= 0) {
            out += "  (component " + std::to_string(slot) + " without fields)\n";
        }
    }
    if (auto found = references.find(&object); found != references.end()) {
        for (const auto& [field, target] : found->second) out += "  " + field + " -> " + target + "\n";
    }
    for (const auto& child : object.GetChildren()) DescribeObject(*child, out);
}

}  // namespace Engine
