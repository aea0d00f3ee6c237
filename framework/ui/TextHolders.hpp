#pragma once
// Labels that keep their surroundings in shape after their text changes: a holder that widens to its
// text, a holder that re-lays out its row, a text-and-icon pair that centres itself, and a label
// wrapper with tween shortcuts.
#include <string>
#include <string_view>

#include "framework/core/Base.hpp"
#include "platform/engine/Object.hpp"

namespace UI {
class Text;
}

namespace Pellum::UI {

class IBaseLayoutGroup;

// A label wrapper: finds the label on its own object on first use. With a maxWidth, a text too wide
// for it is set in a smaller size, down to minFontSize, so that long numbers stay inside their button.
class BaseText : public Core::Base {
public:
    float maxWidth = 0;  // canvas units; 0: the label keeps its size
    int minFontSize = 0;

    ::UI::Text& GetTextComponent();
    virtual void SetText(std::string_view text);
    // A plain decimal number.
    virtual void SetText(int number);
    // Tweens of the label's colour, alpha and text (typed in character by character); the caller
    // plays or sequences them.
    virtual Tween TweenColor(Engine::Color to, float duration);
    virtual Tween TweenFade(float to, float duration);
    virtual Tween TweenText(std::string_view to, float duration);

private:
    void FitWidth();

    Engine::Ref<::UI::Text> cachedTextComponent;
    int fullFontSize = 0;  // the label's own size, read on first use
};

// Sizes its own rectangle to the label's preferred width plus a margin whenever its text is set.
class ResizableTextHolder : public Core::Base {
public:
    float additionalSize = 0;
    Engine::Ref<::UI::Text> text;

    void SetText(std::string_view value);
    void Resize();
};

// Re-lays out its row whenever its text is set.
class ResizableTextHolder2 : public Core::Base {
public:
    Engine::Ref<::UI::Text> text;
    Engine::Ref<IBaseLayoutGroup> layoutGroup;

    void SetText(std::string_view value);
};

// A label and an icon, in either order, centred together on the parent's x = 0.
class TextWithImage : public Core::Base {
public:
    Engine::Ref<Core::Base> leftComponent;
    Engine::Ref<Core::Base> rightComponent;
    float distanceBetween = 0;

    void SetText(std::string_view value);
    BaseText* GetText();
    bool IsTextAtLeft() const { return isTextAtLeft; }

    // Works out which side holds the label, once.
    virtual void TrySetupReferences();
    virtual void CenterText();

private:
    bool isTextAtLeft = false;
    Engine::Ref<Core::Base> image;
    Engine::Ref<BaseText> text;
};

}  // namespace Pellum::UI
