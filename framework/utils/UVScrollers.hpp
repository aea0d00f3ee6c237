#pragma once
// Texture scrolling: the offset of one texture property moves at a constant speed.
#include <memory>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Renderer.hpp"

namespace Pellum::Utils {

// On the renderer's own material, so other users of the shared material are left alone.
class UVScroller : public Engine::Component {
public:
    std::string property = "_MainTex";
    bool scroll = true;
    Engine::Vec2 scrollSpeed{0};  // offset units per second
    int propertyID = 0;
    Engine::Ref<Render::Renderer> renderer;

protected:
    void OnCreate() override;
    void Update() override;
};

// On a shared material; the offset it found is written back when the component goes, so the shared
// asset is left unchanged.
class SharedUVScroller : public Engine::Component {
public:
    std::string property = "_MainTex";
    std::shared_ptr<Render::Material> material;
    bool scroll = true;
    Engine::Vec2 scrollSpeed{0};
    int propertyID = 0;
    Engine::Vec2 cachedOffset{0};

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Pellum::Utils
