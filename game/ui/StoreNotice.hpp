#pragma once
// A notice across the screen, below the top bar, while the player's store cannot keep progress (it
// fell back to memory, or a write failed): the store's own words, wrapped to the screen's width, so
// the player knows before they lose anything. On a canvas of its own under the screens' (a pop-up's
// backdrop covers it); hidden while the store is fine.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

namespace UI {
class Graphic;
class Text;
}  // namespace UI

namespace Vossary::UI {

class StoreNotice : public Engine::Component {
public:
    static constexpr const char* TemplatePath = "templates/ui/StoreNotice";

    Engine::Ref<::UI::Graphic> panel;  // the backing, grown to the wrapped text
    Engine::Ref<::UI::Text> label;
    float padding = 0;  // canvas units between the backing's edge and the text

    // The notice's canvas, from its template, living through scene loads.
    static StoreNotice& Create();

protected:
    void LateUpdate() override;
};

}  // namespace Vossary::UI
