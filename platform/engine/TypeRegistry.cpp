/*
 * Turns parsed JSON into filled-in objects and keeps the table of registered types. ReadFields
 * matches each JSON member to a binding, whose codec may call back into ReadFields for a nested
 * struct. All readers share one LoadContext, whose field path grows and shrinks with the nesting
 * so that Fail can say where reading stopped. References are only queued here, since their targets
 * may not exist yet.
 */
#include "platform/engine/TypeRegistry.hpp"

#include <algorithm>

#include "platform/engine/AssetDatabase.hpp"

namespace Engine {

// Skips empty parts, so a message can read "a.json: Body: Cell.index: unknown field", or just
// "a.json: " and the text.
void LoadContext::Fail(std::string_view message) const {
    std::string text = file + ": ";
    if (!nodePath.empty()) text += nodePath + ": ";
    if (!field.empty()) text += field + ": ";
    text += message;
    throw AssetError(text);
}

// The node path, field and object are stored now because reading moves on and overwrites them
// before `resolve` runs.
void LoadContext::Defer(std::string path, std::function<std::string(GameObject&)> resolve) {
    pending.push_back({std::move(path), nodePath, field, object, false, std::move(resolve)});
}

void LoadContext::DeferEach(std::string pattern, std::function<std::string(GameObject&)> resolve) {
    pending.push_back({std::move(pattern), nodePath, field, object, true, std::move(resolve)});
}

const Asset* LoadContext::FindAsset(std::string_view path, std::type_index type) const {
    try {
        return &AssetDatabase::Global().GetAsset(path, type);
    } catch (const AssetError& error) {
        // Rethrows with this document's location in front, so a failure in a nested asset shows
        // the chain of references that led to it.
        Fail(error.what());
    }
}

const Template* LoadContext::FindTemplate(std::string_view path) const {
    const Template* found = AssetDatabase::Global().FindTemplate(path);
    if (!found) Fail("no template '" + std::string(path) + "'");
    return found;
}

void ReadFields(void* target, const std::vector<FieldBinding>& fields, const JsonValue& json,
                LoadContext& context, std::string_view typeName,
                std::initializer_list<std::string_view> reserved) {
    // An empty field means the outermost object, so its path starts at the type name; a nested
    // struct extends its parent's path, as in "GameSettings.levelSettings.levels".
    const std::string prefix = context.field.empty() ? std::string(typeName) : context.field;
    if (!json.is_object()) {
        context.field = prefix;
        context.Fail("expected an object of named fields");
    }
    // The JSON library keeps members sorted by key, so setters run in that order, not in the order
    // written.
    for (auto member = json.begin(); member != json.end(); ++member) {
        const std::string& key = member.key();
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        context.field = prefix + "." + key;
        auto binding =
            std::find_if(fields.begin(), fields.end(), [&](const FieldBinding& f) { return f.name == key; });
        if (binding == fields.end()) context.Fail("unknown field");
        binding->read(target, member.value(), context);
    }
    // Gives the caller back the path it had, which was empty for the outermost object.
    context.field = prefix == typeName ? std::string() : prefix;
}

Color ReadColor(const JsonValue& j, LoadContext& c) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        const bool valid = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                           text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        // Past this check, std::stoi sees only hex digits and cannot throw.
        if (!valid) c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto channel = [&](std::size_t at) {
            return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        // "#FF8000" gives 1, 128/255 (about 0.5), 0 and, without alpha digits, an alpha of 1.
        return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        c.Fail("expected a colour: [r, g, b(, a)] or \"#RRGGBB\"");
    // Starting from ones leaves alpha at 1 when the array has three numbers.
    Color color(1);
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) c.Fail("expected numbers");
        FieldCodec<float>::Read(j[i], color[static_cast<int>(i)], c);
    }
    return color;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

// Each TypeInfo has its own heap allocation, so the returned reference, the map pointers and the
// field list built on it stay valid as `types` grows.
TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    if (byName.count(name)) throw std::logic_error("type registered twice with the asset loader: " + name);
    auto info = std::make_unique<TypeInfo>(TypeInfo{name, type, {}, {}, {}, {}});
    TypeInfo& result = *info;
    byName.emplace(std::move(name), &result);
    byType.emplace(type, &result);
    types.push_back(std::move(info));
    return result;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto found = byName.find(std::string(name));
    return found == byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

std::string TypeRegistry::GetName(std::type_index type) const {
    const TypeInfo* info = Find(type);
    return info ? info->name : type.name();
}

}  // namespace Engine
