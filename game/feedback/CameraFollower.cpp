/*
 * Snaps the follower onto its target after a level reset by writing the target's position straight
 * to the transform, with no smoothing; without a target the follower stays where it is.
 */
#include "game/feedback/CameraFollower.hpp"

#include "framework/core/Events.hpp"
#include "platform/engine/Transform.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

void CameraFollower::OnCreate() {
    subscriptions.Add(Events::AfterGenerationPostReset, this, &CameraFollower::OnPostReset);
}

void CameraFollower::OnPostReset() {
    if (const Engine::GameObject* followed = target.Get()) {
        GetTransform().SetPosition(followed->GetTransform().GetPosition());
    }
}

}  // namespace Vossary
