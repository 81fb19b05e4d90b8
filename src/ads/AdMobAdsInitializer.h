#pragma once
// Starts the ad SDK once at start-up, marks the ad counter so that the first level end of every run
// asks for an interstitial, and loads the game screen when the SDK is ready.
#include "ads/CallbackGate.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::ads {

class AdSdk;

class AdMobAdsInitializer final : public Behaviour {
public:
  void Start() override;
  void OnDestroy() override;

  void InitializeAds();
  // Set from the SDK's thread when initialisation completes.
  bool initialized() const;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.method("InitializeAds", &AdMobAdsInitializer::InitializeAds)
        .method("initialized", &AdMobAdsInitializer::initialized);
  }

private:
  void onInitialized();
  AdSdk* sdk_ = nullptr;
  bool initialized_ = false;
  // Made on the main thread, read by the action the SDK queues for it.
  Ref<AdMobAdsInitializer> self_;
  CallbackGate gate_;
};

}  // namespace bh::ads
