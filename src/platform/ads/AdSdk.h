#pragma once
// The ad SDK as the game sees it. On this desktop the simulated network (SimulatedNetwork.h) fills
// it; a phone build puts the vendor's SDK behind the same classes.
//
// Threads: every operation may be called from any thread. Load callbacks and ad events arrive on a
// thread of the SDK's choosing, never assumed to be the main thread; `runOnMainThread` is the one
// way back. Handles are shared: the SDK keeps what it needs, and a handle stays safe to call after
// `destroy` (a destroyed ad cannot be shown and fires nothing more) and after the SDK has gone.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdTypes.h"

namespace bh::ads {

// What the three full-screen formats share.
class FullScreenAd {
public:
  virtual ~FullScreenAd() = default;
  // False once shown, destroyed, or while another full-screen ad is open.
  virtual bool canShowAd() const = 0;
  // Takes the ad off the screen if it is showing; later shows do nothing.
  virtual void destroy() = 0;
  // The response information in its text form.
  virtual std::string responseInfo() const = 0;

  AdEvent<AdValue> onAdPaid;
  AdEvent<> onAdImpressionRecorded;
  AdEvent<> onAdClicked;
  AdEvent<> onAdFullScreenContentOpened;
  AdEvent<> onAdFullScreenContentClosed;
  AdEvent<AdError> onAdFullScreenContentFailed;
};

class InterstitialAd : public FullScreenAd {
public:
  virtual void show() = 0;
};

class AppOpenAd : public FullScreenAd {
public:
  virtual void show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
  // `onReward` hears the reward once the ad has been watched to its end.
  virtual void show(std::function<void(const Reward&)> onReward) = 0;
};

// A banner: loading puts it on screen (there is no separate show); destroying takes it off.
class BannerView {
public:
  virtual ~BannerView() = default;
  // A second load replaces the banner in the same view.
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void destroy() = 0;
};

template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class AdSdk {
public:
  virtual ~AdSdk() = default;
  virtual void initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  virtual void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                LoadCallback<InterstitialAd> onLoaded) = 0;
  virtual void loadRewarded(const std::string& adUnitId, const AdRequest& request,
                            LoadCallback<RewardedAd> onLoaded) = 0;
  virtual void loadAppOpen(const std::string& adUnitId, const AdRequest& request,
                           LoadCallback<AppOpenAd> onLoaded) = 0;
  virtual std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;
  // The main-thread executor: `action` runs on the engine's main thread during a later frame.
  virtual void runOnMainThread(std::function<void()> action) = 0;
};

}  // namespace bh::ads
