/*
 * Fits root canvases to the screen and walks their branches to list graphics for drawing or to
 * find the one under a point. Canvases register with CanvasSystem when enabled, and its input
 * phase hook refreshes the root ones. Drawing and hit testing share one walk, parents first, which
 * carries the world matrix and group effect downward, so both see the same order. The list of
 * ordered canvases is a shared member rebuilt on each request, so a visitor must not request it
 * again during a walk.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransformUtility.hpp"

namespace UI {
namespace {

int DepthOf(const Engine::GameObject* object) {
    int depth = 0;
    for (; object->GetParent(); object = object->GetParent()) ++depth;
    return depth;
}

// Pre-order position in the scene: an ancestor comes before its descendants, earlier siblings before
// later ones, roots in the runtime's order.
bool IsEarlierInHierarchy(const Engine::GameObject* a, const Engine::GameObject* b) {
    if (a == b) return false;
    int depthA = DepthOf(a);
    int depthB = DepthOf(b);
    const Engine::GameObject* liftedA = a;
    const Engine::GameObject* liftedB = b;
    // The deeper object climbs to the other's level first: with depths 3 and 1, a rises two steps
    // and b stays.
    for (; depthA > depthB; --depthA) liftedA = liftedA->GetParent();
    for (; depthB > depthA; --depthB) liftedB = liftedB->GetParent();
    if (liftedA == liftedB) return liftedA == a;  // one contains the other
    // Both climb in step until they are siblings. Objects under different roots end at those
    // roots, where both parents are null.
    while (liftedA->GetParent() != liftedB->GetParent()) {
        liftedA = liftedA->GetParent();
        liftedB = liftedB->GetParent();
    }
    return liftedA->GetSiblingIndex() < liftedB->GetSiblingIndex();
}

bool IsDrawnBefore(const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return IsEarlierInHierarchy(&a->GetGameObject(), &b->GetGameObject());
}

}  // namespace

// ---- CanvasScaler ----

float CanvasScaler::GetScaleFor(Vec2 screenSize, float dpi) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // The floor can overrule the match. A 1920 × 1080 screen against the 1080 × 1920 reference
    // gives 0.5625 with Expand; a minimum of 0.75 points at 96 dpi raises that to 0.75, and the
    // canvas becomes 2560 × 1440 units.
    return std::max(GetMatchedScale(screenSize), minimumUnitPoints * dpi / PointsPerInch);
}

float CanvasScaler::GetMatchedScale(Vec2 screenSize) const {
    const Vec2 ratio = screenSize / referenceResolution;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space treats halving and doubling alike.
    const float weighted = Engine::Math::Lerp(std::log2(ratio.x), std::log2(ratio.y), matchWidthOrHeight);
    // Ratios 2 and 0.5 at an even blend have logs 1 and -1, which average to 0 and give scale 1; a
    // plain average would give 1.25.
    return std::exp2(weighted);
}

// ---- Canvas ----

bool Canvas::IsRootCanvas() const {
    // The search starts at the parent and passes over disabled canvases, so a nested canvas
    // becomes a root while those above it are disabled.
    for (const Engine::GameObject* node = GetGameObject().GetParent(); node; node = node->GetParent()) {
        if (const Canvas* above = node->GetComponent<Canvas>(); above && above->IsEnabled()) return false;
    }
    return true;
}

float Canvas::GetScaleFactor() const {
    const auto* scaler = GetGameObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->IsEnabled()) return 1;
    const float scale =
        scaler->GetScaleFor(Vec2(Engine::Screen::width, Engine::Screen::height), Engine::Screen::dpi);
    // A zero in the reference resolution can make the ratio infinite, and Refresh divides by this
    // value, so anything unusable becomes 1.
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

RectTransform& Canvas::GetRectTransform() const {
    return GetGameObject().UseTransform<RectTransform>();
}

void Canvas::Refresh() {
    // A screen without area leaves the previous layout in place.
    if (!IsRootCanvas() || Engine::Screen::width <= 0 || Engine::Screen::height <= 0) return;
    const Vec2 screen(Engine::Screen::width, Engine::Screen::height);
    const float scale = GetScaleFactor();
    RectTransform& rect = GetRectTransform();
    if (rect.GetAnchorMin() != Vec2(0) || rect.GetAnchorMax() != Vec2(0)) rect.SetAnchors(Vec2(0), Vec2(0));
    if (rect.GetPivot() != Vec2(0.5f)) rect.SetPivot(Vec2(0.5f));
    // Size and scale cancel out: 1080 × 2400 pixels at scale 2 make 540 × 1200 units, drawn twice
    // as large. With the pivot in the middle, position (540, 1200) puts the lower left corner at
    // the origin.
    rect.SetSizeDelta(screen / scale);
    const Vec3 centre(screen * 0.5f, 0);
    if (rect.GetLocalPosition() != centre) rect.SetLocalPosition(centre);
    if (rect.GetLocalScale() != Vec3(scale)) rect.SetLocalScale(Vec3(scale));
    if (rect.GetLocalRotation() != Engine::Math::Identity()) rect.SetLocalRotation(Engine::Math::Identity());
}

void Canvas::OnCreate() {
    GetRectTransform();
}

void Canvas::OnEnable() {
    // A canvas brings pointer routing with it; the event system in turn sets up the canvas list.
    Engine::Runtime::Current().GetService<EventSystem>();
    Engine::Runtime::Current().GetService<CanvasSystem>().Register(*this);
    // Fitted at once, so the layout need not wait for the next input phase.
    Refresh();
}

void Canvas::OnDisable() {
    // The system is looked up and may be absent, in which case there is no list to leave.
    if (auto* system = Engine::Runtime::Current().FindService<CanvasSystem>()) system->Unregister(*this);
}

// ---- CanvasSystem ----

CanvasSystem::CanvasSystem(Engine::Runtime& runtime) {
    canvases.reserve(8);
    ordered.reserve(8);
    hooks.Add(runtime.GetHooks(Engine::Phase::Input), this, &CanvasSystem::RefreshCanvases);
}

void CanvasSystem::Register(Canvas& canvas) {
    // A canvas listed twice would have its graphics drawn twice.
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end())
        canvases.emplace_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas) {
    // References whose canvas is gone are swept out along the way.
    std::erase_if(canvases, [&](const Engine::Ref<Canvas>& entry) { return !entry || entry == &canvas; });
}

const std::vector<Canvas*>& CanvasSystem::GetCanvasesInDrawOrder() {
    ordered.clear();
    for (const auto& entry : canvases) {
        Canvas* canvas = entry.Get();
        // Nested canvases stay out because the walk from their root already reaches their
        // graphics.
        if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) ordered.push_back(canvas);
    }
    // A handful of canvases: insertion sort keeps equal ones in registration order and never allocates.
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        for (std::size_t j = i; j > 0 && IsDrawnBefore(ordered[j], ordered[j - 1]); --j) {
            std::swap(ordered[j], ordered[j - 1]);
        }
    }
    return ordered;
}

void CanvasSystem::RefreshCanvases() {
    for (Canvas* canvas : GetCanvasesInDrawOrder()) canvas->Refresh();
}

template <class Visit>
void CanvasSystem::WalkBranch(Engine::GameObject& object, const Engine::Mat4& parentToWorld,
                              const CanvasGroup::Effect& inherited, Visit& visit) {
    // An inactive object ends the walk for its whole branch.
    if (!object.IsActiveInHierarchy()) return;
    const Engine::Transform& transform = object.GetTransform();
    // Building on the parent's matrix costs one multiplication per object instead of a climb to
    // the root; the group effect is passed down for the same reason.
    const Engine::Mat4 toWorld =
        parentToWorld * Engine::Math::TRS(transform.GetLocalPosition(), transform.GetLocalRotation(),
                                          transform.GetLocalScale());
    const CanvasGroup::Effect effect = CanvasGroup::Combine(object, inherited);
    // Null for an object with a plain transform: its own graphics are skipped, but its children
    // are still visited.
    const auto* rect = dynamic_cast<const RectTransform*>(&transform);
    for (const auto& component : object.GetAllComponents()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && rect && graphic->IsActiveAndEnabled() && !graphic->IsDestroyRequested()) {
            visit(*graphic, *rect, toWorld, effect);
        }
    }
    for (const auto& child : object.GetChildren()) WalkBranch(*child, toWorld, effect, visit);
}

template <class Visit>
void CanvasSystem::WalkGraphics(Canvas& canvas, Visit&& visit) {
    Engine::GameObject& root = canvas.GetGameObject();
    const Engine::GameObject* parent = root.GetParent();
    const Engine::Mat4 parentToWorld =
        parent ? parent->GetTransform().GetLocalToWorldMatrix() : Engine::Mat4(1);
    // The walk starts at the canvas, so whatever its ancestors contribute has to be gathered once
    // beforehand.
    const CanvasGroup::Effect inherited = parent ? CanvasGroup::Resolve(*parent) : CanvasGroup::Effect{};
    WalkBranch(root, parentToWorld, inherited, visit);
}

Graphic* CanvasSystem::Raycast(Vec2 screenPoint) {
    const std::vector<Canvas*>& list = GetCanvasesInDrawOrder();
    // Canvases are tried from the last drawn to the first, so a hit on an upper canvas hides those
    // beneath it.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Graphic* topmost = nullptr;
        WalkGraphics(**it, [&](Graphic& graphic, const RectTransform& rect, const Engine::Mat4& toWorld,
                               const CanvasGroup::Effect& effect) {
            // This skips one graphic, not its branch: a group further down that ignores its
            // parents can accept hits again.
            if (!graphic.raycastTarget || !effect.blocksRaycasts) return;
            Vec2 local;
            if (RectTransformUtility::ScreenPointToLocalPoint(toWorld, screenPoint, local) &&
                rect.GetRect().Contains(local)) {
                topmost = &graphic;  // later in draw order is on top
            }
        });
        if (topmost) return topmost;
    }
    return nullptr;
}

void CanvasSystem::GetGraphicsInDrawOrder(std::vector<DrawnGraphic>& out) {
    out.clear();
    for (Canvas* canvas : GetCanvasesInDrawOrder()) {
        WalkGraphics(*canvas, [&](Graphic& graphic, const RectTransform&, const Engine::Mat4& toWorld,
                                  const CanvasGroup::Effect& effect) {
            // The entries hold plain pointers, so they are good only while the graphics exist.
            // Group alphas multiply: 0.5 inside 0.5 arrives as 0.25.
            out.push_back({&graphic, toWorld, effect.alpha});
        });
    }
}

}  // namespace UI
