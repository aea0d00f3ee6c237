#pragma once
// A sprite drawn in its rectangle, plain, nine-sliced, tiled or partly filled (progress bars, radial
// timers). The front end reads these fields to draw it.
#include <string>
#include <string_view>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/LayoutElement.hpp"

namespace UI {

enum class ImageType { Simple, Sliced, Tiled, Filled };

// fillOrigin by method — Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the
// corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180: the edge 0 bottom,
// 1 left, 2 top, 3 right. Radial360: the start 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic, public ILayoutElement {
public:
    std::string sprite;  // empty: a plain rectangle of the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const std::string& GetSprite() const { return sprite; }
    void SetSprite(std::string_view name) { sprite = name; }
    float GetFillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);

    // Collapses the anchors to a point and sizes the rectangle to the sprite's native size.
    void SetNativeSize();

    // The sprite's native size (sliced and tiled: its borders); nothing without a sprite.
    float GetMinWidth() const override { return 0; }
    float GetPreferredWidth() const override;
    float GetMinHeight() const override { return 0; }
    float GetPreferredHeight() const override;

private:
    float fillAmount = 1;
};

}  // namespace UI
