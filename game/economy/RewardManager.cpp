/*
 * Answers each PlayerAnimalEat event with a payment and a pooled text. The coins go in first and
 * do not depend on the text, which is then placed at the eater's head, filled with the amount and
 * started. The settings and the canvas are looked up once in OnCreate, so a bite costs no scene
 * search.
 */
#include "game/economy/RewardManager.hpp"

#include "framework/core/Events.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "framework/ui/CanvasManager.hpp"
#include "game/economy/CoinsManager.hpp"
#include "game/economy/RewardInfo.hpp"
#include "game/race/Animal.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/render/Camera.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

void RewardManager::OnCreate() {
    BaseSingleton<RewardManager>::OnCreate();
    settings = &Pellum::Scriptable::ScriptableManager::GetScriptable<GameSettings>().gameBalanceSettings;
    canvasManager = Engine::Runtime::Current().FindObjectOfType<Pellum::UI::CanvasManager>(true);
    // The texts are parented to the canvas's floating layer while they show.
    if (canvasManager) canvasManager->GetFloatingLayer().ReserveChildren(RewardInfo::WarmCount);
    subscriptions.Add(Events::PlayerAnimalEat, this, &RewardManager::OnPlayerAnimalEat);
}

void RewardManager::OnPlayerAnimalEat(Animal* animal, int piecesCount) {
    // For example, 3 pieces at 5 coins each pay 15, and the text reads 15$.
    const int reward = piecesCount * settings->rewardPerPieceOfFood;
    if (CoinsManager* coins = CoinsManager::GetInstance()) coins->IncreaseCoinsWithoutNotify(reward);
    const Engine::Vec3 head = animal->GetHeadPosition();
    // The text is drawn by the screen canvas, over the point where the head appears.
    Pellum::UI::CanvasManager* canvas = canvasManager.Get();
    Render::Camera* camera = Render::Camera::GetMain();
    RewardInfo& info = Pellum::Pool::PoolsManager::RetrieveElement<RewardInfo>([&](RewardInfo& element) {
        // Without a canvas or a main camera the head cannot be mapped onto the screen, so the text
        // stands at the world point itself.
        if (!canvas || !camera) {
            element.SetPosition(head);
            return;
        }
        // The parent is changed before the position is set, so the position is the one the text
        // keeps under its new parent.
        element.GetGameObject().SetParent(&canvas->GetFloatingLayer(), false);
        element.SetPosition(canvas->GetRectWorldSpacePositionFromWorldSpacePoint(*camera, head));
    });
    info.SetReward(reward);
    info.Animate();
}

}  // namespace Vossary
