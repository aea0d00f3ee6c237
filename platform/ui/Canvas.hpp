#pragma once
// The root of an interface hierarchy, laid over the screen (screen-overlay): its rectangle covers the
// window, in canvas units of size screen / scale factor, so world space below it is screen pixels with
// the origin at the bottom-left corner. Graphics draw in hierarchy order, later siblings on top; of
// several canvases, the higher sorting order and then the later one in the hierarchy draws on top.
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"

namespace UI {

class Graphic;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// How a window whose aspect differs from the reference is met. Expand (the default) scales so that the
// whole reference resolution fits inside the window and grows the canvas along the spare axis: a
// layout authored at 1080 × 1920 is never cut off, and edge-anchored bars move out to the edges.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sits beside the Canvas and decides its scale factor.
class CanvasScaler : public Engine::Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // for ConstantPixelSize
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    // For MatchWidthOrHeight: 0 follows the width, 1 the height, between them a blend in log space.
    float matchWidthOrHeight = 0.5f;
    // For ScaleWithScreenSize: the smallest a canvas unit is drawn, in points (1/96 inch, a CSS
    // pixel). Where the screen is too short for the reference at that size (a phone on its side), the
    // canvas grows past the reference instead of its controls shrinking below a thumb. 0: no floor.
    float minimumUnitPoints = 0;

    // Screen pixels per canvas unit on a screen of `screenSize` pixels at `dpi` pixels per inch.
    float GetScaleFor(Vec2 screenSize, float dpi) const;

    static constexpr float PointsPerInch = 96;

private:
    float GetMatchedScale(Vec2 screenSize) const;
};

class Canvas : public Engine::Component {
public:
    int sortingOrder = 0;

    // A canvas below another canvas only groups its branch; the topmost one covers the screen.
    bool IsRootCanvas() const;
    float GetScaleFactor() const;
    RectTransform& GetRectTransform() const;
    // Lays a root canvas over the current screen now (it also follows the screen every frame).
    void Refresh();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

// A graphic as the front end draws it: in draw order, with its world matrix and the alpha of the
// canvas groups above it.
struct DrawnGraphic {
    Graphic* graphic = nullptr;
    Engine::Mat4 toWorld{1};
    float groupAlpha = 1;
};

// The runtime's list of canvases: keeps root canvases fitted to the screen and answers which graphic
// lies under a screen point.
class CanvasSystem : public Engine::Service {
public:
    explicit CanvasSystem(Engine::Runtime& runtime);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // Root canvases, first drawn first. Valid until the scene changes.
    const std::vector<Canvas*>& GetCanvasesInDrawOrder();
    // The topmost active graphic under the point whose raycast target is on and that no canvas group
    // makes click-through; null when the point hits no graphic.
    Graphic* Raycast(Vec2 screenPoint);
    // Every active graphic in draw order (cleared first).
    void GetGraphicsInDrawOrder(std::vector<DrawnGraphic>& out);

    // Fits every root canvas to the screen (run each frame before input is routed).
    void RefreshCanvases();

private:
    template <class Visit>
    void WalkGraphics(Canvas& canvas, Visit&& visit);
    template <class Visit>
    void WalkBranch(Engine::GameObject& object, const Engine::Mat4& parentToWorld,
                    const CanvasGroup::Effect& inherited, Visit& visit);

    Engine::Subscriptions hooks;
    std::vector<Engine::Ref<Canvas>> canvases;
    std::vector<Canvas*> ordered;
};

}  // namespace UI
