/*
 * Polls the preference store's problem text on every late update and mirrors it on a panel, which
 * is hidden while that text is empty.
 */
#include "game/ui/StoreNotice.hpp"

#include <string>

#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Vossary::UI {

StoreNotice& StoreNotice::Create() {
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
    Engine::GameObject& holder = assets.Instantiate(assets.GetTemplate(TemplatePath));
    holder.DontDestroyOnLoad();
    return *holder.GetComponent<StoreNotice>();
}

void StoreNotice::LateUpdate() {
    const std::string& problem = Engine::Preferences::Current().GetProblem();
    Engine::GameObject& backing = panel->GetGameObject();
    // SetActive is called only when the visibility has to change.
    if (backing.IsActiveSelf() != !problem.empty()) backing.SetActive(!problem.empty());
    if (problem.empty()) return;
    label->SetText(problem);
    ::UI::RectTransform& rect = panel->GetRectTransform();
    // The text must be set first, as the height is measured from it: 40 with a padding of 8 gives
    // a backing 56 high.
    rect.SetSizeDelta({rect.GetSizeDelta().x, label->GetPreferredHeight() + 2 * padding});
}

}  // namespace Vossary::UI
