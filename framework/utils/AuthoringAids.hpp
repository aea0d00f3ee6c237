#pragma once
// Small components configured in the editor: a particle that plays on every enable, a toon material's
// light direction taken from a node, a uniform scale set from one value, and the settings of the
// dynamic UV tool.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace Pellum::Utils {

class PlayOnEnableParticle : public Engine::Component {
public:
    Engine::Ref<Render::ParticleSystem> particle;

protected:
    void OnCreate() override;
    void OnEnable() override;
};

// Points the material's "_CustomLightDirection" against the node's forward axis.
class ToonCustomLightDirection : public Engine::Component {
public:
    static int CustomLightDirectionPropertyID();

    std::shared_ptr<Render::Material> material;

    // Editor drawing: a red line two units along the forward axis.
    void OnDrawGizmos() const;

protected:
    void Update() override;
};

class EditorScaler : public Engine::Component {
public:
    float scale = 1;

    // When the editor values change: the node's local scale becomes (scale, scale, scale).
    void OnValidate();
};

// Settings only.
class DynamicUV : public Engine::Component {
public:
    int colorPixelSize = 2;
    float thresholdUV = 0.02f;
    int minVerticesCountPerUV = 16;
    std::string textureName = "_MainTex";
    std::vector<Engine::Color> colors;
};

}  // namespace Pellum::Utils
