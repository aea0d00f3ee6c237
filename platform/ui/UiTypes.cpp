/*
 * Binds names to the interface's C++ types in the engine's global type registry, so that data can
 * name a component, its properties and its enum values. RegisterTypes is the single way in: its
 * first call runs three steps, the enums first, then the transform kind and the canvas components,
 * then the graphics and controls. In the last step a base such as Graphic is registered before the
 * components that inherit from it. Field binds a data member, Setter a method.
 */
#include "platform/ui/UiTypes.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutElement.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"

namespace UI {
namespace {

// Each row pairs a name with its enumerator explicitly, so the order of the rows carries no
// meaning, but an enumerator added to one of these enums has no name here until it gets a row of
// its own.
void RegisterEnums(Engine::TypeRegistry& registry) {
    registry.Enum<ScaleMode>({{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                              {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    registry.Enum<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                    {"Expand", ScreenMatchMode::Expand},
                                    {"Shrink", ScreenMatchMode::Shrink}});
    registry.Enum<ImageType>({{"Simple", ImageType::Simple},
                              {"Sliced", ImageType::Sliced},
                              {"Tiled", ImageType::Tiled},
                              {"Filled", ImageType::Filled}});
    registry.Enum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                               {"Vertical", FillMethod::Vertical},
                               {"Radial90", FillMethod::Radial90},
                               {"Radial180", FillMethod::Radial180},
                               {"Radial360", FillMethod::Radial360}});
    registry.Enum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                               {"UpperCenter", TextAnchor::UpperCenter},
                               {"UpperRight", TextAnchor::UpperRight},
                               {"MiddleLeft", TextAnchor::MiddleLeft},
                               {"MiddleCenter", TextAnchor::MiddleCenter},
                               {"MiddleRight", TextAnchor::MiddleRight},
                               {"LowerLeft", TextAnchor::LowerLeft},
                               {"LowerCenter", TextAnchor::LowerCenter},
                               {"LowerRight", TextAnchor::LowerRight}});
    registry.Enum<HorizontalWrapMode>(
        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
}

// RectTransform goes in as a transform kind, the rest as components. Its five properties are bound
// to setters, so a bound value takes the same path as one set from code, while the components here
// bind their members directly.
void RegisterCanvas(Engine::TypeRegistry& registry) {
    registry.TransformKind<RectTransform>("RectTransform")
        .Setter("anchorMin", &RectTransform::SetAnchorMin)
        .Setter("anchorMax", &RectTransform::SetAnchorMax)
        .Setter("pivot", &RectTransform::SetPivot)
        .Setter("sizeDelta", &RectTransform::SetSizeDelta)
        .Setter("anchoredPosition", &RectTransform::SetAnchoredPosition);
    registry.Component<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    registry.Component<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("minimumUnitPoints", &CanvasScaler::minimumUnitPoints);
    registry.Component<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    registry.Component<LayoutElement>("LayoutElement")
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
    registry.Component<ScrollView>("ScrollView").Field("content", &ScrollView::content);
}

// Image and Text take color and raycastTarget over from Graphic through Inherit, so those two
// names are listed once, and a property added to Graphic belongs here rather than in both.
void RegisterGraphics(Engine::TypeRegistry& registry) {
    registry.Component<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    // Of Image's own properties only fillAmount goes through a method. A new property whose change
    // needs more than storing the value belongs with Setter too.
    registry.Component<Image>("Image")
        .Inherit<Graphic>(registry)
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component itself
        .Field("fillMethod", &Image::fillMethod)
        .Setter("fillAmount", &Image::SetFillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
    // The string is bound to SetText, the other properties to plain members.
    registry.Component<Text>("Text")
        .Inherit<Graphic>(registry)
        .Setter("text", &Text::SetText)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow);
    // Button adds no names of its own: it has interactable from Selectable, which is why
    // Selectable comes first. CanvasGroup's interactable is a separate member under the same name.
    registry.Component<Selectable>("Selectable").Field("interactable", &Selectable::interactable);
    registry.Component<Button>("Button").Inherit<Selectable>(registry);
}

}  // namespace

// The flag lasts as long as the process, like the global registry it goes with, and is set before
// the work starts, so a repeated or nested call returns at once and registers nothing twice.
void RegisterTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    RegisterEnums(registry);
    RegisterCanvas(registry);
    RegisterGraphics(registry);
}

}  // namespace UI
