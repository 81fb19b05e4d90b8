/*
 * Drives the start-up wait with two flags. loadGame raises loadingGame, which lets Update ask for
 * the ad each frame, and the delayed startLoadingGame raises loadingGameFinished, which stops
 * Update from asking again while the scene changes.
 */
#include "ads/LoadingScreen.h"

#include "ads/AppOpenAdController.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Log.h"

namespace bh::ads {

void LoadingScreen::Awake() {
  adShown = false;
  loadingGame = false;
  loadingGameFinished = false;
  loadingText->setActive(false);
}

void LoadingScreen::loadGame() {
  // A second call during the wait would otherwise schedule startLoadingGame twice.
  if (loadingGame) return;
  playButton->setActive(false);
  loadingText->setActive(true);
  loadingGame = true;
  loadingGameFinished = false;
  invoke(this, "startLoadingGame", 2);
}

// While no ad is ready, every frame of the wait tries again and says so.
void LoadingScreen::Update() {
  if (!loadingGame || loadingGameFinished) return;
  AppOpenAdController& controller = *AppOpenAdController::ins;
  if (controller.isAdShown()) return;
  controller.ShowAppOpenAd();
  log::info("Showing Ad");
}

void LoadingScreen::startLoadingGame() {
  loadingGameFinished = true;
  AppOpenAdController& controller = *AppOpenAdController::ins;
  if (controller.IsAdAvailable()) controller.DestroyAppOpenAd();
  SceneManager::loadScene("Game");
}

BH_COMPONENT(LoadingScreen)

}  // namespace bh::ads
