#pragma once
// Materials: a shader name and a few named properties. Property names map to stable integer ids
// (Shader::PropertyToID) so that code resolves a name once and then addresses the property by id.
//
// Colours and vectors are stored as four floats, floats in the first of them; a texture property
// holds a texture name (the front end resolves it) with its offset and scale.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.hpp"

namespace Render {

class Shader {
public:
    // The id of a property name, the same for the whole run. Ids start at 1.
    static int PropertyToID(std::string_view name);
    // The name of an id, empty for an id that was never handed out.
    static const std::string& GetPropertyName(int id);
};

class Material {
public:
    static constexpr std::string_view DefaultShader = "Standard";

    // A new material starts with a white "_Color".
    explicit Material(std::string shader = std::string(DefaultShader), std::string name = {});

    std::string name;
    std::string shader;

    bool HasProperty(int id) const;
    bool HasProperty(std::string_view property) const { return HasProperty(Shader::PropertyToID(property)); }

    // Reads of a property that was never set give zero (a texture: no name, offset 0, scale 1).
    void SetColor(int id, const Engine::Color& value) { SetValue(id, value); }
    Engine::Color GetColor(int id) const { return GetValue(id); }
    void SetVector(int id, const Engine::Vec4& value) { SetValue(id, value); }
    Engine::Vec4 GetVector(int id) const { return GetValue(id); }
    void SetFloat(int id, float value) { SetValue(id, Engine::Vec4(value, 0, 0, 0)); }
    float GetFloat(int id) const { return GetValue(id).x; }

    void SetTexture(int id, std::string texture);
    const std::string& GetTexture(int id) const;
    void SetTextureOffset(int id, const Engine::Vec2& offset);
    Engine::Vec2 GetTextureOffset(int id) const;
    void SetTextureScale(int id, const Engine::Vec2& scale);
    Engine::Vec2 GetTextureScale(int id) const;

    // Name forms of the above, for code that runs once; per-frame code keeps the id.
    void SetColor(std::string_view property, const Engine::Color& value) {
        SetColor(Shader::PropertyToID(property), value);
    }
    Engine::Color GetColor(std::string_view property) const {
        return GetColor(Shader::PropertyToID(property));
    }
    void SetFloat(std::string_view property, float value) { SetFloat(Shader::PropertyToID(property), value); }
    float GetFloat(std::string_view property) const { return GetFloat(Shader::PropertyToID(property)); }
    void SetVector(std::string_view property, const Engine::Vec4& value) {
        SetVector(Shader::PropertyToID(property), value);
    }
    Engine::Vec4 GetVector(std::string_view property) const {
        return GetVector(Shader::PropertyToID(property));
    }

    // "_Color", the main colour.
    Engine::Color GetColor() const { return GetColor(ColorId()); }
    void SetColor(const Engine::Color& value) { SetColor(ColorId(), value); }
    // "_MainTex", the main texture.
    const std::string& GetMainTexture() const { return GetTexture(MainTextureId()); }
    void SetMainTexture(std::string texture) { SetTexture(MainTextureId(), std::move(texture)); }

    static int ColorId();
    static int MainTextureId();

    struct Value {
        int id;
        Engine::Vec4 value;
    };
    struct Texture {
        int id;
        std::string texture;
        Engine::Vec2 offset{0};
        Engine::Vec2 scale{1};
    };
    // Everything set on the material, for the GPU renderer.
    const std::vector<Value>& GetValues() const { return values; }
    const std::vector<Texture>& GetTextures() const { return textures; }

private:
    void SetValue(int id, const Engine::Vec4& value);
    Engine::Vec4 GetValue(int id) const;
    Texture& TextureSlot(int id);
    const Texture* FindTexture(int id) const;

    // Few properties per material: flat lists beat a map.
    std::vector<Value> values;
    std::vector<Texture> textures;
};

}  // namespace Render
