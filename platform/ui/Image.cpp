/*
 * Clamps the fill amount and works out an image's native and preferred sizes from its sprite's
 * entry in Sprites.
 */
#include "platform/ui/Image.hpp"

#include "platform/ui/Sprites.hpp"

namespace UI {

void Image::SetFillAmount(float value) {
    fillAmount = Engine::Math::Clamp01(value);
}

void Image::SetNativeSize() {
    if (sprite.empty()) return;
    RectTransform& rect = GetRectTransform();
    // With equal anchors the parent's size drops out, so the size delta set next is the size
    // itself.
    rect.SetAnchorMax(rect.GetAnchorMin());
    rect.SetSizeDelta(Sprites::Get(sprite).size);
}

float Image::GetPreferredWidth() const {
    if (sprite.empty()) return 0;
    const SpriteInfo& info = Sprites::Get(sprite);
    const bool bordersOnly = type == ImageType::Sliced || type == ImageType::Tiled;
    // A sliced sprite with border x 12 and z 8 prefers 20, whatever its own width.
    return bordersOnly ? info.border.x + info.border.z : info.size.x;
}

float Image::GetPreferredHeight() const {
    if (sprite.empty()) return 0;
    const SpriteInfo& info = Sprites::Get(sprite);
    const bool bordersOnly = type == ImageType::Sliced || type == ImageType::Tiled;
    return bordersOnly ? info.border.y + info.border.w : info.size.y;
}

}  // namespace UI
