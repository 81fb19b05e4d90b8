/*
 * Takes one app-open ad from request to destruction: Awake requests it, onLoaded stores it and
 * subscribes its handlers, and ShowAppOpenAd shows it if the SDK still allows that. The
 * main-thread steps and the callbacks share the handle under the gate's lock.
 */
#include "ads/AppOpenAdController.h"

#include "ads/AdUnits.h"
#include "ads/EventLines.h"
#include "platform/ads/Ads.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/Log.h"

namespace bh::ads {

// The build's unit is only the starting value; the field is read at each load, so a change counts
// from the next LoadAppOpenAd.
AppOpenAdController::AppOpenAdController() : _adUnitId(units::appOpen) {}

void AppOpenAdController::Awake() {
  ins = this;
  sdk_ = &ads::sdk();
  adShown = false;
  LoadAppOpenAd();
}

void AppOpenAdController::OnDestroy() {
  // Held until the gate is closed, so no callback can store an ad after destroyHeld has run.
  auto lock = gate_.lock();
  destroyHeld();
  gate_.close();
}

bool AppOpenAdController::IsAdAvailable() const {
  auto lock = gate_.lock();
  return appOpenAd != nullptr;
}

void AppOpenAdController::LoadAppOpenAd() {
  auto lock = gate_.lock();
  // Unlike destroyHeld, this also drops the handle, so IsAdAvailable is false until the new ad
  // arrives and stays false if the load fails.
  if (appOpenAd) {
    appOpenAd->destroy();
    appOpenAd = nullptr;
  }
  log::info("Loading the app open ad.");
  if (!sdk_) throw MissingObject("AppOpenAdController has no ad SDK");
  auto loaded = [this](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) { onLoaded(std::move(ad), error); };
  auto ownerGone = [](std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>&) {
    if (ad) ad->destroy();
  };
  sdk_->loadAppOpen(_adUnitId, AdRequest{}, gate_.guard(std::move(loaded), std::move(ownerGone)));
}

// On the SDK's thread, under the gate. No new ad is requested after a close or a failure.
void AppOpenAdController::onLoaded(std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>& error) {
  if (!ad || error) {
    if (ad) ad->destroy();
    log::error("app open ad failed to load an ad with error : " + errorText(error));
    return;
  }
  log::info("App open ad loaded with response : " + ad->responseInfo());
  appOpenAd = ad;
  subscribeOpeningLines(*ad, appOpenLines, gate_);
  ad->onAdFullScreenContentClosed.subscribe(gate_.guard([this] {
    destroyHeld();
    log::info(appOpenLines.closed);
  }));
  ad->onAdFullScreenContentFailed.subscribe(gate_.guard([this](const AdError& failure) {
    destroyHeld();
    log::error(std::string(appOpenLines.failedToOpen) + failure.text());
  }));
}

void AppOpenAdController::ShowAppOpenAd() {
  auto lock = gate_.lock();
  // The handle alone proves nothing, as it may belong to a destroyed ad; canShowAd decides. A
  // refused call leaves adShown unchanged.
  if (appOpenAd && appOpenAd->canShowAd()) {
    log::info("Showing app open ad.");
    appOpenAd->show();
    // Stays true after the ad closes and through later loads; Awake is what resets it.
    adShown = true;
    return;
  }
  log::error("App open ad is not ready yet.");
}

void AppOpenAdController::DestroyAppOpenAd() {
  auto lock = gate_.lock();
  destroyHeld();
}

// The handle stays: the ad still counts as available, and a destroyed ad cannot be shown.
void AppOpenAdController::destroyHeld() {
  if (appOpenAd) appOpenAd->destroy();
}

BH_COMPONENT(AppOpenAdController)

}  // namespace bh::ads
