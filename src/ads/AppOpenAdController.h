#pragma once
// Holds one app-open ad for the start-up screen: requested when the controller is made, shown on
// request, destroyed when it closes. The handle stays after the ad is destroyed, so the ad still
// counts as available; a destroyed ad cannot be shown, and showing it does nothing.
#include <memory>
#include <string>

#include "ads/CallbackGate.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::ads {

class AppOpenAdController final : public Behaviour {
public:
  static inline Ref<AppOpenAdController> ins;

  std::string _adUnitId;
  bool adShown = false;

  AppOpenAdController();
  void Awake() override;
  void OnDestroy() override;

  bool IsAdAvailable() const;
  void LoadAppOpenAd();
  void ShowAppOpenAd();
  void DestroyAppOpenAd();
  bool isAdShown() const { return adShown; }

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("_adUnitId", &AppOpenAdController::_adUnitId)
        .field("adShown", &AppOpenAdController::adShown)
        .method("IsAdAvailable", &AppOpenAdController::IsAdAvailable)
        .method("LoadAppOpenAd", &AppOpenAdController::LoadAppOpenAd)
        .method("ShowAppOpenAd", &AppOpenAdController::ShowAppOpenAd)
        .method("DestroyAppOpenAd", &AppOpenAdController::DestroyAppOpenAd)
        .method("isAdShown", &AppOpenAdController::isAdShown);
  }

private:
  void onLoaded(std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>& error);
  void destroyHeld();
  AdSdk* sdk_ = nullptr;
  std::shared_ptr<AppOpenAd> appOpenAd;  // under the gate
  CallbackGate gate_;
};

}  // namespace bh::ads
