/*
 * Keeps material properties in flat lists keyed by integer id, with one process-wide table
 * translating names to ids. Looking up a name registers it on first sight; the id then drives a
 * linear scan over the numeric values or the textures, which are separate lists. A write adds the
 * entry when it is new, while a read leaves the lists alone and falls back to a default.
 */
#include "platform/render/Material.hpp"

#include <unordered_map>

namespace Render {

namespace {

struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{std::string()};  // index 0: no property
};

PropertyNames& Names() {
    static PropertyNames table;
    return table;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& table = Names();
    // The next id is the current length of the name list, so the first name gets 1 and ids index
    // the list directly. For a known name nothing is inserted and the stored id comes back.
    auto [entry, added] = table.ids.try_emplace(std::string(name), static_cast<int>(table.names.size()));
    if (added) table.names.emplace_back(name);
    return entry->second;
}

const std::string& Shader::GetPropertyName(int id) {
    const PropertyNames& table = Names();
    if (id <= 0 || id >= static_cast<int>(table.names.size())) return table.names.front();
    return table.names[static_cast<std::size_t>(id)];
}

int Material::ColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTextureId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

Material::Material(std::string shader, std::string name) : name(std::move(name)), shader(std::move(shader)) {
    SetColor(Engine::Color(1));
}

bool Material::HasProperty(int id) const {
    for (const Value& entry : values) {
        if (entry.id == id) return true;
    }
    return FindTexture(id) != nullptr;
}

void Material::SetValue(int id, const Engine::Vec4& value) {
    for (Value& entry : values) {
        if (entry.id == id) {
            entry.value = value;
            return;
        }
    }
    values.push_back({id, value});
}

Engine::Vec4 Material::GetValue(int id) const {
    for (const Value& entry : values) {
        if (entry.id == id) return entry.value;
    }
    return Engine::Vec4(0);
}

const Material::Texture* Material::FindTexture(int id) const {
    for (const Texture& entry : textures) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

Material::Texture& Material::TextureSlot(int id) {
    for (Texture& entry : textures) {
        if (entry.id == id) return entry;
    }
    // Setting just an offset or scale also lands here, leaving an entry with an empty texture name
    // that HasProperty reports as present. The reference holds until the next slot is added, so
    // the setters use it at once.
    return textures.emplace_back(Texture{id, {}});
}

void Material::SetTexture(int id, std::string texture) {
    TextureSlot(id).texture = std::move(texture);
}
void Material::SetTextureOffset(int id, const Engine::Vec2& offset) {
    TextureSlot(id).offset = offset;
}
void Material::SetTextureScale(int id, const Engine::Vec2& scale) {
    TextureSlot(id).scale = scale;
}

const std::string& Material::GetTexture(int id) const {
    static const std::string none;
    const Texture* entry = FindTexture(id);
    return entry ? entry->texture : none;
}

Engine::Vec2 Material::GetTextureOffset(int id) const {
    const Texture* entry = FindTexture(id);
    return entry ? entry->offset : Engine::Vec2(0);
}

Engine::Vec2 Material::GetTextureScale(int id) const {
    const Texture* entry = FindTexture(id);
    return entry ? entry->scale : Engine::Vec2(1);
}

}  // namespace Render
