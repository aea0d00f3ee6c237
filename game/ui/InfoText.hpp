#pragma once
// A pooled floating text: set its text, place it on a screen and play one of the two animations,
// which return it to its pool at the end.
#include <string_view>

#include "framework/pool/PoolableElement.hpp"
#include "platform/engine/Object.hpp"

namespace UI {
class Text;
}

namespace Vossary::UI {

class InfoText : public Pellum::Pool::PoolableElement {
public:
    Engine::Vec2 TranslateOffset{0, 130};

    void SetText(std::string_view text);
    // Pops in with a back-out scale, holds, fades out.
    void AnimateScaleFade();
    // Rises by TranslateOffset and fades out near the top.
    void AnimateTranslateFade();

protected:
    void OnCreate() override;

private:
    Tween ReturnToPool();

    Engine::Ref<::UI::Text> textComponent;  // the label on the same object
};

}  // namespace Vossary::UI
