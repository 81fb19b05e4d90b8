/*
 * Runs the interstitial and the rewarded ad through one load cycle, loadFullScreen, which is told
 * the handle, the log texts, the request and the method that loads again. A load drops the old ad
 * and asks the SDK for another; a callback stores the new one, and its closing or failing to open
 * starts the next load. Awake has to run first, since it sets the SDK pointer, and it requests the
 * interstitial alone, so the first rewarded ad needs a call to LoadRewardedAd. The banner runs
 * beside this cycle, without callbacks.
 */
#include "ads/AdMobAds.h"

#include <sstream>

#include "ads/AdUnits.h"
#include "ads/EventLines.h"
#include "platform/ads/Ads.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/Log.h"

namespace bh::ads {

// What the interstitial and the rewarded ad write while loading and reloading.
struct FullScreenFormat {
  std::string_view loading;
  std::string_view loadFailed;  // then the error text
  std::string_view loaded;      // then the response information
  std::string_view closedReloading;
  std::string_view failedReloading;  // then the error text
  const EventLines& events;
};

namespace {

const FullScreenFormat interstitialFormat{
    "Loading the interstitial ad.",
    "interstitial ad failed to load an ad with error : ",
    "Interstitial ad loaded with response : ",
    "Interstitial Ad full screen content closed.",
    "Interstitial ad failed to open full screen content with error : ",
    interstitialLines,
};

const FullScreenFormat rewardedFormat{
    "Loading the rewarded ad",
    "Rewarded ad failed to load an ad with error : ",
    "Rewarded ad loaded with response : ",
    "Rewarded Ad full screen content closed.",
    "Rewarded ad failed to open full screen content with error : ",
    rewardedLines,
};

// Takes the handle by reference so that the member itself becomes null and later readiness checks
// fail at once; an empty handle is left alone.
template <class Ad>
void destroyAd(std::shared_ptr<Ad>& held) {
  if (!held) return;
  held->destroy();
  held = nullptr;
}

// Default stream formatting adds no trailing zeros: 10.0 gives "10" and 0.5 gives "0.5", where
// std::to_string would give "10.000000".
std::string amountText(double amount) {
  std::ostringstream text;
  text << amount;
  return text.str();
}

}  // namespace

void AdMobAds::Awake() {
  ins = this;
  // Set before LoadInterstitialAd, whose request goes through sdk() and throws MissingObject while
  // the pointer is null.
  sdk_ = &ads::sdk();
  if (loadingWindow) loadingWindow->setActive(false);
  {
    auto lock = gate_.lock();
    interstitialAd = nullptr;
  }
  LoadInterstitialAd();
}

void AdMobAds::OnDestroy() {
  // One lock spans the destroying and the close, so no callback can store a new ad in between. A
  // load still under way then ends in ownerGone, which destroys the late ad.
  auto lock = gate_.lock();
  destroyAd(interstitialAd);
  _bannerView.destroy();
  destroyAd(rewardedAd);
  gate_.close();
}

AdSdk& AdMobAds::sdk() const {
  if (!sdk_) throw MissingObject("AdMobAds has no ad SDK");
  return *sdk_;
}

// Drops what `held` holds and requests a new ad; the callback, on the SDK's thread, stores it and
// subscribes the logging handlers and then the two that load the next ad.
template <class Ad, class Request>
void AdMobAds::loadFullScreen(std::shared_ptr<Ad>& held, const FullScreenFormat& format, Request request,
                              void (AdMobAds::*reload)()) {
  auto lock = gate_.lock();
  destroyAd(held);
  log::info(format.loading);
  // The captured references outlive the request: held is a member, used only while the gate is
  // open, and format is a constant of this file.
  auto loaded = [this, &held, &format, reload](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
    // A failed load starts no retry, so the next attempt needs another call to the Load method. An
    // ad that arrives together with an error is destroyed, not kept.
    if (!ad || error) {
      if (ad) ad->destroy();
      log::error(std::string(format.loadFailed) + errorText(error));
      return;
    }
    log::info(std::string(format.loaded) + ad->responseInfo());
    held = ad;
    subscribeOpeningLines(*ad, format.events, gate_);
    subscribeEndingLines(*ad, format.events, gate_);
    // The member pointer leads each format back to its own Load method, which destroys the closed
    // ad before it requests the next.
    ad->onAdFullScreenContentClosed.subscribe(gate_.guard([this, &format, reload] {
      log::info(format.closedReloading);
      (this->*reload)();
    }));
    ad->onAdFullScreenContentFailed.subscribe(gate_.guard([this, &format, reload](const AdError& failure) {
      log::error(std::string(format.failedReloading) + failure.text());
      (this->*reload)();
    }));
  };
  // Arriving after the service has gone, the ad has no owner left.
  auto ownerGone = [](std::shared_ptr<Ad> ad, const std::optional<AdError>&) {
    if (ad) ad->destroy();
  };
  request(gate_.guard(std::move(loaded), std::move(ownerGone)));
}

void AdMobAds::LoadInterstitialAd() {
  loadFullScreen(
      interstitialAd, interstitialFormat,
      [this](LoadCallback<InterstitialAd> callback) {
        sdk().loadInterstitial(units::interstitial, AdRequest{}, std::move(callback));
      },
      &AdMobAds::LoadInterstitialAd);
}

void AdMobAds::LoadRewardedAd() {
  loadFullScreen(
      rewardedAd, rewardedFormat,
      [this](LoadCallback<RewardedAd> callback) {
        sdk().loadRewarded(units::rewarded, AdRequest{}, std::move(callback));
      },
      &AdMobAds::LoadRewardedAd);
}

void AdMobAds::ShowInterstitial() {
  auto lock = gate_.lock();
  // Checked before the banner is touched, so a refused request leaves the banner in place.
  if (!interstitialAd || !interstitialAd->canShowAd()) {
    log::error("Interstitial ad is not ready yet.");
    return;
  }
  log::info("Showing interstitial ad.");
  destroyBanner();
  interstitialAd->show();
}

bool AdMobAds::isInterstitialLoaded() {
  auto lock = gate_.lock();
  return interstitialAd && interstitialAd->canShowAd();
}

void AdMobAds::ShowRewardedAd() {
  auto lock = gate_.lock();
  if (!rewardedAd || !rewardedAd->canShowAd()) return;
  // The reward callback only logs what the SDK reports; it reads neither rewardType nor rewardId.
  rewardedAd->show(gate_.guard([](const Reward& reward) {
    log::info("Rewarded ad rewarded the user. Type: " + reward.type + ", amount: " + amountText(reward.amount) + ".");
  }));
}

// With no ad ready, the banner, rewardType and rewardId all stay as they were. ShowRewardedAd
// locks again and repeats the readiness check, which works because the mutex is recursive.
void AdMobAds::UserChoseToWatchAd(std::string _rewardType, std::int32_t _rewardId) {
  auto lock = gate_.lock();
  if (!rewardedAd || !rewardedAd->canShowAd()) return;
  destroyBanner();
  rewardType = std::move(_rewardType);
  rewardId = _rewardId;
  ShowRewardedAd();
}

bool AdMobAds::isRewardedAdLoaded() {
  auto lock = gate_.lock();
  return rewardedAd && rewardedAd->canShowAd();
}

void AdMobAds::CreateBannerView() { _bannerView.create(sdk(), AdPosition::BottomLeft); }

void AdMobAds::LoadBanner() { _bannerView.load(sdk(), AdPosition::BottomLeft); }

void AdMobAds::destroyBanner() { _bannerView.destroy(); }

// True for a kept handle even when its ad can't be shown, whereas isInterstitialLoaded also asks
// canShowAd.
bool AdMobAds::holdsInterstitial() const {
  auto lock = gate_.lock();
  return interstitialAd != nullptr;
}

bool AdMobAds::holdsBanner() const { return _bannerView.held(); }

BH_COMPONENT(AdMobAds)

}  // namespace bh::ads
