#include "ads/AdMobAdsInitializer.h"

#include "platform/ads/AdSdk.h"
#include "platform/ads/Ads.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace bh::ads {

void AdMobAdsInitializer::Start() {
  Prefs::setInt("AdsCounter", 999);
  Prefs::save();
  InitializeAds();
}

void AdMobAdsInitializer::OnDestroy() { gate_.close(); }

void AdMobAdsInitializer::InitializeAds() {
  if (!sdk_) sdk_ = &ads::sdk();
  self_ = this;
  sdk_->initialize(gate_.guard([this](const InitializationStatus&) { onInitialized(); }));
}

// On the SDK's thread: the scene load goes to the main thread. By the time it runs the start-up
// scene may have gone already (the play button got there first); then the game screen stays as it is.
void AdMobAdsInitializer::onInitialized() {
  log::info("Initialization complete.");
  initialized_ = true;
  sdk_->runOnMainThread([self = self_] {
    if (self) SceneManager::loadScene("Game");
  });
}

bool AdMobAdsInitializer::initialized() const {
  auto lock = gate_.lock();
  return initialized_;
}

BH_COMPONENT(AdMobAdsInitializer)

}  // namespace bh::ads
