#include "framework/ui/ScreenTypes.hpp"

#include "framework/FrameworkTypes.hpp"
#include "framework/ui/ButtonStyles.hpp"
#include "framework/ui/CanvasManager.hpp"
#include "framework/ui/FitBetween.hpp"
#include "framework/ui/LandscapeRect.hpp"
#include "framework/ui/LayoutGroups.hpp"
#include "framework/ui/TextHolders.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Text.hpp"

namespace Pellum::UI {

namespace {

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
    registry.Struct<Graphic>("StateDependableGraphic")
        .Field("graphic", &Graphic::graphic)
        .Field("activeColor", &Graphic::activeColor)
        .Field("inactiveColor", &Graphic::inactiveColor);
    auto inactive = registry.Component<InactiveButtonColor>("InactiveButtonColor");
    AddBaseButtonFields(inactive)
        .Field("pressedColor", &ButtonColor::pressedColor)
        .Field("isButtonActivated", &InactiveButtonColor::isButtonActivated)
        .Field("graphics", &InactiveButtonColor::graphics);
}

void RegisterLayout(Engine::TypeRegistry& registry) {
    using Align = IBaseLayoutGroup::Align;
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
    registry.Component<LandscapeRect>("LandscapeRect")
        .Field("anchorMin", &LandscapeRect::anchorMin)
        .Field("anchorMax", &LandscapeRect::anchorMax)
        .Field("anchoredPosition", &LandscapeRect::anchoredPosition);
    registry.Component<FitBetween>("FitBetween")
        .Field("left", &FitBetween::left)
        .Field("right", &FitBetween::right)
        .Field("spacing", &FitBetween::spacing);
}

}  // namespace

void RegisterScreenTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterFrameworkTypes();
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    // Screens point at plain parts of themselves (backgrounds, panels) through the component base.
    if (!registry.Find("Base")) registry.Component<Core::Base>("Base");
    registry.Component<CanvasManager>("CanvasManager").Field("floatingLayer", &CanvasManager::floatingLayer);
    RegisterButtons(registry);
    RegisterLayout(registry);
}

}  // namespace Pellum::UI
