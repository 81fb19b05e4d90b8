#pragma once
// The ad and consent SDKs of this desktop: a local network that answers from its own worker thread
// after the latencies, fill rates and failures of its settings, shows full-screen ads and the
// consent form as an overlay and banners as strips (painted by AdSystem), and hands actions to the
// engine's main thread. Every callback and ad event arrives on the worker, never on the caller's
// thread and never under a lock the caller could need, so callbacks may call the SDK again.
//
// Time is network time: the engine's unscaled clock, published by the main thread each frame with
// advanceTo. The observers and main-thread actions below are for the ad system, tests and painting.
#include <memory>
#include <optional>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/ads/DeliveryQueue.h"
#include "platform/ads/NetworkCore.h"
#include "platform/ads/NetworkSettings.h"

namespace bh {
class MainThreadQueue;
}

namespace bh::ads {

class SimulatedNetwork final : public AdSdk, public ConsentSdk {
public:
  SimulatedNetwork(NetworkSettings settings, DeliveryMode mode, MainThreadQueue& mainThread);
  // Stops and joins the worker; pending answers are dropped. Handles stay safe to call.
  ~SimulatedNetwork() override;
  SimulatedNetwork(const SimulatedNetwork&) = delete;
  SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;

  // AdSdk
  void initialize(std::function<void(const InitializationStatus&)> onComplete) override;
  void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                        LoadCallback<InterstitialAd> onLoaded) override;
  void loadRewarded(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> onLoaded) override;
  void loadAppOpen(const std::string& adUnitId, const AdRequest& request, LoadCallback<AppOpenAd> onLoaded) override;
  std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
  void runOnMainThread(std::function<void()> action) override;

  // ConsentSdk
  void requestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError> error)> onUpdated) override;
  bool isConsentFormAvailable() const override { return core_->consentFormAvailable(); }
  void loadConsentForm(
      std::function<void(std::shared_ptr<ConsentForm> form, std::optional<FormError> error)> onLoaded) override;
  ConsentStatus consentStatus() const override { return core_->consentStatus(); }

  // Main thread: publishes network time; in BetweenFrames mode, returns once every job due by then
  // has been delivered (the jobs those jobs post too, when due).
  void advanceTo(double seconds) { core_->deliveries().advanceTo(seconds); }
  // Main thread, for tests in Concurrent mode: returns once nothing due is waiting or running.
  void waitUntilDelivered() { core_->deliveries().waitUntilDelivered(); }
  double now() const { return core_->deliveries().now(); }
  DeliveryMode mode() const { return core_->deliveries().mode(); }

  // Observers; any thread.
  NetworkSettings settings() const { return core_->settings(); }
  // Later requests follow the new settings; those asked for already keep theirs.
  void setSettings(const NetworkSettings& settings) { core_->setSettings(settings); }
  // Loads asked for per format (banners: loads into banner views).
  int requests(AdFormat format) const { return core_->requests(format); }
  int bannerViewsMade() const { return core_->bannerViewsMade(); }
  // How often the consent SDK was asked whether a form is available, and to load one.
  int formAvailabilityQueries() const { return core_->formAvailabilityQueries(); }
  int consentFormLoads() const { return core_->consentFormLoads(); }
  // A failure to provoke: the next show that could succeed fails to open with `error` instead.
  void failNextShow(std::string error) { core_->failNextShow(std::move(error)); }
  std::optional<Overlay> overlay() const { return core_->overlay(); }
  bool overlayOpen() const { return core_->overlayOpen(); }
  std::vector<ShownBanner> shownBanners() const { return core_->shownBanners(); }

  // What the user does on the overlay (the ad system's clicks, or a test). Each answer arrives on
  // the worker: closed (after the reward, when the ad ran to its end), clicked, the form dismissed.
  void closeFullScreenAd() { core_->closeFullScreenAd(); }
  void clickFullScreenAd() { core_->clickFullScreenAd(); }
  void closeFinishedAd() { core_->closeFinishedAd(); }
  void answerConsent(bool consent) { core_->answerConsent(consent); }

private:
  template <class Ad, class Simulated>
  void load(AdFormat format, const std::string& adUnitId, LoadCallback<Ad> onLoaded);

  std::shared_ptr<NetworkCore> core_;
  MainThreadQueue& mainThread_;
};

}  // namespace bh::ads
