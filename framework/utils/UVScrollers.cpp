/*
 * Adds speed times frame time to a texture offset each frame. UVScroller asks its renderer for the
 * material at every scrolling update, while SharedUVScroller works on the assigned one and undoes
 * its change at the end.
 */
#include "framework/utils/UVScrollers.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"

namespace Pellum::Utils {

namespace {
void ScrollOffset(Render::Material& material, int propertyID, Engine::Vec2 speed) {
    material.SetTextureOffset(propertyID,
                              material.GetTextureOffset(propertyID) + speed * Engine::GetTime().deltaTime);
}
}  // namespace

void UVScroller::OnCreate() {
    renderer = GetGameObject().GetComponent<Render::Renderer>();
    propertyID = Render::Shader::PropertyToID(property);
}

void UVScroller::Update() {
    if (scroll && renderer) ScrollOffset(renderer->GetMaterial(), propertyID, scrollSpeed);
}

void SharedUVScroller::OnCreate() {
    propertyID = Render::Shader::PropertyToID(property);
    // Read once the property id is known and before any scrolling, since OnDestroy writes this
    // value back.
    if (material) cachedOffset = material->GetTextureOffset(propertyID);
}

void SharedUVScroller::Update() {
    if (scroll && material) ScrollOffset(*material, propertyID, scrollSpeed);
}

void SharedUVScroller::OnDestroy() {
    if (material) material->SetTextureOffset(propertyID, cachedOffset);
}

}  // namespace Pellum::Utils
