#pragma once
// The game screen's ad service: one interstitial, one rewarded ad and one banner, loaded, reloaded
// and shown on request, with a log line for every ad event. The SDK calls back on its own thread,
// so the held handles are touched only under the gate's lock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ads/BannerSlot.h"
#include "ads/CallbackGate.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh::ads {

struct FullScreenFormat;

class AdMobAds final : public Behaviour {
public:
  static inline Ref<AdMobAds> ins;

  // Hidden when the service starts; nothing else uses it.
  Ref<GameObject> loadingWindow;
  std::string rewardType;
  std::int32_t rewardId = 0;
  float bannerStartTime = 0;

  void Awake() override;
  void OnDestroy() override;

  void LoadInterstitialAd();
  void ShowInterstitial();
  bool isInterstitialLoaded();
  void LoadRewardedAd();
  void ShowRewardedAd();
  void UserChoseToWatchAd(std::string _rewardType, std::int32_t _rewardId);
  bool isRewardedAdLoaded();
  void CreateBannerView();
  void LoadBanner();
  void destroyBanner();

  // What the SDK's thread wrote, read under the gate: for tests and the host.
  bool holdsInterstitial() const;
  bool holdsBanner() const;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("loadingWindow", &AdMobAds::loadingWindow)
        .field("rewardType", &AdMobAds::rewardType)
        .field("rewardId", &AdMobAds::rewardId)
        .field("bannerStartTime", &AdMobAds::bannerStartTime)
        .method("LoadInterstitialAd", &AdMobAds::LoadInterstitialAd)
        .method("ShowInterstitial", &AdMobAds::ShowInterstitial)
        .method("isInterstitialLoaded", &AdMobAds::isInterstitialLoaded)
        .method("LoadRewardedAd", &AdMobAds::LoadRewardedAd)
        .method("ShowRewardedAd", &AdMobAds::ShowRewardedAd)
        .method("isRewardedAdLoaded", &AdMobAds::isRewardedAdLoaded)
        .method("CreateBannerView", &AdMobAds::CreateBannerView)
        .method("LoadBanner", &AdMobAds::LoadBanner)
        .method("destroyBanner", &AdMobAds::destroyBanner)
        .method("holdsInterstitial", &AdMobAds::holdsInterstitial)
        .method("holdsBanner", &AdMobAds::holdsBanner);
  }

private:
  AdSdk& sdk() const;
  template <class Ad, class Request>
  void loadFullScreen(std::shared_ptr<Ad>& held, const FullScreenFormat& format, Request request,
                      void (AdMobAds::*reload)());

  AdSdk* sdk_ = nullptr;
  std::shared_ptr<RewardedAd> rewardedAd;
  std::shared_ptr<InterstitialAd> interstitialAd;
  BannerSlot _bannerView;  // main thread only
  CallbackGate gate_;
};

}  // namespace bh::ads
