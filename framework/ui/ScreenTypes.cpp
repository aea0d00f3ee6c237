/*
 * Tells the type registry which component and field names a document may use for the framework's
 * screen parts. RegisterScreenTypes does the work once and hands the global registry to one helper
 * per group: buttons, layout, input and video overlays. The quoted names are what documents refer
 * to and the member pointers say where the values go, so renaming a C++ member leaves documents
 * valid, while changing a quoted name breaks those that use it. Fields shared by several types are
 * added through templates.
 */
#include "framework/ui/ScreenTypes.hpp"

#include <string>
#include <utility>

#include "framework/ui/ButtonStyles.hpp"
#include "framework/ui/CanvasManager.hpp"
#include "framework/ui/FitBetween.hpp"
#include "framework/ui/Joysticks.hpp"
#include "framework/ui/LandscapeRect.hpp"
#include "framework/ui/LayoutGroups.hpp"
#include "framework/ui/TextHolders.hpp"
#include "framework/ui/UIPointerMoveDirection.hpp"
#include "framework/ui/VideoFollowFinger.hpp"
#include "framework/ui/VideoPositionsFinger.hpp"
#include "framework/ui/VideoStamp.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Text.hpp"

namespace Pellum::UI {

namespace {

using Engine::TypeRegistry;

// Binds only the joysticks' settings; the pointer state that Joystick also keeps public is left
// out, because the callbacks write it while running. Inside Pellum, UI:: means Pellum::UI, and the
// platform's namespace needs a leading ::.
void RegisterInput(TypeRegistry& registry) {
    registry.Component<UI::FixedJoystick>("FixedJoystick")
        .Field("maxValueInRect", &UI::FixedJoystick::maxValueInRect)
        .Field("showVisualWhenTouch", &UI::FixedJoystick::showVisualWhenTouch)
        .Field("joystickBase", &UI::FixedJoystick::joystickBase)
        .Field("joystickStick", &UI::FixedJoystick::joystickStick);
    // The radius has its own name here because its unit differs: on a canvas scaled by 2, 100
    // rectangle units cover 200 pixels, so a number cannot simply be carried over from
    // FixedJoystick.
    registry.Component<UI::FollowJoystick>("FollowJoystick")
        .Field("maxValueInPixels", &UI::FollowJoystick::maxValueInPixels)
        .Field("showVisualWhenTouch", &UI::FollowJoystick::showVisualWhenTouch)
        .Field("joystickBase", &UI::FollowJoystick::joystickBase)
        .Field("joystickStick", &UI::FollowJoystick::joystickStick);
    registry.Component<Utils::UIPointerMoveDirection>("UIPointerMoveDirection")
        .Field("threshold", &Utils::UIPointerMoveDirection::threshold);
}

// Registers Finger under the given name with the settings both finger types share, and returns the
// list so that the caller can chain the fields of its own type. The key code is bound through a
// setter, so it reaches the component by way of SetToggleShowOnlyOnPressKey instead of a plain
// member write.
template <class Finger>
Engine::FieldList<Finger> FollowFinger(TypeRegistry& registry, std::string name) {
    Engine::FieldList<Finger> fields = registry.Component<Finger>(std::move(name));
    fields.Field("showOnlyOnPress", &Finger::showOnlyOnPress)
        .Setter("toggleShowOnlyOnPressKeyCode", &Finger::SetToggleShowOnlyOnPressKey);
    return fields;
}

// The member pointers are formed from Stamp itself, so a type fits as long as it has these four
// public members, its own or inherited.
template <class Stamp>
Engine::FieldList<Stamp> StampScreen(TypeRegistry& registry, std::string name) {
    Engine::FieldList<Stamp> fields = registry.Component<Stamp>(std::move(name));
    fields.Field("showTime", &Stamp::showTime)
        .Field("hideTime", &Stamp::hideTime)
        .Field("background", &Stamp::background)
        .Field("stamp", &Stamp::stamp);
    return fields;
}

void RegisterVideoOverlays(TypeRegistry& registry) {
    FollowFinger<UI::VideoFollowFingerImage>(registry, "VideoFollowFingerImage")
        .Field("image", &UI::VideoFollowFingerImage::image)
        .Field("pressedSprite", &UI::VideoFollowFingerImage::pressedSprite)
        .Field("unpressedSprite", &UI::VideoFollowFingerImage::unpressedSprite);
    FollowFinger<UI::VideoFollowFingerScale>(registry, "VideoFollowFingerScale")
        .Field("scale", &UI::VideoFollowFingerScale::scale)
        .Field("rotation", &UI::VideoFollowFingerScale::rotation)
        .Field("time", &UI::VideoFollowFingerScale::time);
    registry.Component<UI::VideoPositionsFinger>("VideoPositionsFinger")
        .Field("startPosition", &UI::VideoPositionsFinger::startPosition)
        .Field("pressPosition", &UI::VideoPositionsFinger::pressPosition)
        .Field("moveToPositionTime", &UI::VideoPositionsFinger::moveToPositionTime)
        .Field("moveToPositionEase", &UI::VideoPositionsFinger::moveToPositionEase)
        .Field("scale", &UI::VideoPositionsFinger::scale)
        .Field("rotation", &UI::VideoPositionsFinger::rotation)
        .Field("time", &UI::VideoPositionsFinger::time);
    // These three differ only in class and registered name; they bind nothing beyond the shared
    // four fields.
    StampScreen<UI::VideoStamp>(registry, "VideoStamp");
    StampScreen<UI::VideoSuccess>(registry, "VideoSuccess");
    StampScreen<UI::VideoLose>(registry, "VideoLose");
}

// AddBaseButtonFields takes its list by non-const reference, which a temporary could not bind to,
// so each list is held in a variable first. It returns the same list, which lets the type's own
// fields follow in one chain.
void RegisterButtons(Engine::TypeRegistry& registry) {
    auto buttonColor = registry.Component<ButtonColor>("ButtonColor");
    AddBaseButtonFields(buttonColor).Field("pressedColor", &ButtonColor::pressedColor);
    auto buttonImage = registry.Component<ButtonImage>("ButtonImage");
    AddBaseButtonFields(buttonImage)
        .Field("normalImage", &ButtonImage::normalImage)
        .Field("pressedImage", &ButtonImage::pressedImage);
    auto buttonScale = registry.Component<ButtonScale>("ButtonScale");
    AddBaseButtonFields(buttonScale);
    auto buttonPress = registry.Component<ButtonPress>("ButtonPress");
    AddBaseButtonFields(buttonPress).Field("offset", &ButtonPress::offset);

    using Graphic = InactiveButtonColor::StateDependableGraphic;
    // A plain struct nested in InactiveButtonColor, not a component, so it is registered through
    // Struct and has its own field names.
    registry.Struct<Graphic>("StateDependableGraphic")
        .Field("graphic", &Graphic::graphic)
        .Field("activeColor", &Graphic::activeColor)
        .Field("inactiveColor", &Graphic::inactiveColor);
    // pressedColor is bound through ButtonColor's member pointer and named again here, as the
    // button fields are; a field added to ButtonColor's registration above needs adding here too
    // if documents are to set it on this type.
    auto inactive = registry.Component<InactiveButtonColor>("InactiveButtonColor");
    AddBaseButtonFields(inactive)
        .Field("pressedColor", &ButtonColor::pressedColor)
        .Field("isButtonActivated", &InactiveButtonColor::isButtonActivated)
        .Field("graphics", &InactiveButtonColor::graphics);
}

void RegisterLayout(Engine::TypeRegistry& registry) {
    using Align = IBaseLayoutGroup::Align;
    // Maps the words used in documents to Align. A new alignment needs a row here and a case in
    // BaseHorizontalLayoutGroup::UpdateLayout, whose switch has no default and would leave the row
    // where it was.
    registry.Enum<Align>({{"Left", Align::Left}, {"Center", Align::Center}, {"Right", Align::Right}});
    registry.Component<BaseHorizontalLayoutGroup>("BaseHorizontalLayoutGroup")
        .Field("spacing", &IBaseLayoutGroup::spacing)
        .Field("align", &IBaseLayoutGroup::align)
        .Field("elements", &IBaseLayoutGroup::elements);
    registry.Component<ResizableTextHolder>("ResizableTextHolder")
        .Field("additionalSize", &ResizableTextHolder::additionalSize)
        .Field("text", &ResizableTextHolder::text);
    registry.Component<ResizableTextHolder2>("ResizableTextHolder2")
        .Field("text", &ResizableTextHolder2::text)
        .Field("layoutGroup", &ResizableTextHolder2::layoutGroup);
    registry.Component<TextWithImage>("TextWithImage")
        .Field("leftComponent", &TextWithImage::leftComponent)
        .Field("rightComponent", &TextWithImage::rightComponent)
        .Field("distanceBetween", &TextWithImage::distanceBetween);
    registry.Component<BaseText>("BaseText")
        .Field("maxWidth", &BaseText::maxWidth)
        .Field("minFontSize", &BaseText::minFontSize);
    // Only the landscape placement is bound; the upright one is taken from the rectangle itself in
    // OnCreate.
    registry.Component<LandscapeRect>("LandscapeRect")
        .Field("anchorMin", &LandscapeRect::anchorMin)
        .Field("anchorMax", &LandscapeRect::anchorMax)
        .Field("anchoredPosition", &LandscapeRect::anchoredPosition);
    // The label is not a field: FitBetween looks up the text on its own object.
    registry.Component<FitBetween>("FitBetween")
        .Field("left", &FitBetween::left)
        .Field("right", &FitBetween::right)
        .Field("spacing", &FitBetween::spacing);
}

}  // namespace

void RegisterScreenTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a call made during registration returns at once as well.
    registered = true;
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    // Screens point at plain parts of themselves (backgrounds, panels) through the component base.
    if (!registry.Find("Base")) registry.Component<Core::Base>("Base");
    registry.Component<CanvasManager>("CanvasManager").Field("floatingLayer", &CanvasManager::floatingLayer);
    RegisterButtons(registry);
    RegisterLayout(registry);
    RegisterInput(registry);
    RegisterVideoOverlays(registry);
}

}  // namespace Pellum::UI
