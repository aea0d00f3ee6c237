#pragma once
// Keeps a label of a row clear of its two neighbours (a title between a button and a counter that
// grows with its number). The label's rectangle takes its text's width; it stays where it was
// authored while that leaves `spacing` to both neighbours, moves the least way into the gap when it
// does not, and shrinks to the gap when even the gap is narrower than the text. It follows its text
// and its neighbours in every late update; a hidden neighbour leaves its side free.
#include "framework/core/Base.hpp"
#include "platform/engine/Object.hpp"

namespace UI {
class Text;
}

namespace Pellum::UI {

class FitBetween : public Core::Base {
public:
    Engine::Ref<Engine::GameObject> left;
    Engine::Ref<Engine::GameObject> right;
    float spacing = 0;  // in the units of the label's parent

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    Engine::Ref<::UI::Text> text;  // the label on the same object
    float authoredX = 0;           // anchored x
    float authoredScale = 1;
};

}  // namespace Pellum::UI
