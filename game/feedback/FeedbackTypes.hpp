#pragma once

namespace Vossary {

// Registers the game's feedback pieces with the asset loader (after the framework's sound, camera,
// developer-panel and analytics types they build on):
//   SoundManager (defaultEnabled, click, play, success, animalMerged, animalSpawned,
//     animalSpawnedFailed, collectCoins), VibrationManager (continiousRigidImpactDelay),
//   MainCameraSettings (stateStart, stateGame, stateSucceed, stateLose of struct MainCameraState),
//   MainCamera (updateType), CameraFollower (target, updateType, useLerp, lerp),
//   PoofParticleManager, PoofParticle, and the toggles SoundImageToogleButton,
//   VibrationImageToogleButton (image, turnOnSprite, turnOffSprite), SoundSimpleToogleButton,
//   VibrationSimpleToogleButton (kob, kob... and holder... colours and positions).
// It also tells the developer panel and the analytics bridge about the game's levels. Runs once;
// later calls do nothing.
void RegisterFeedbackTypes();

}  // namespace Vossary
