#pragma once
// What the simulated network knows, shared between the network and the handles it hands out:
// settings, counts, the open overlay, the banners on screen, the consent state and the delivery
// queue. Handles hold it weakly, so they stay safe once the network has gone. Every member is
// thread-safe; none calls the game's code under its lock: callbacks and events go through the
// queue, to the worker.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/ads/DeliveryQueue.h"
#include "platform/ads/NetworkSettings.h"
#include "platform/core/Random.h"

namespace bh::ads {

// A full-screen handle's own state; written under the network's lock while there is one.
struct AdState {
  explicit AdState(AdFormat adFormat) : format(adFormat) {}
  const AdFormat format;
  std::atomic<bool> shown{false};
  std::atomic<bool> destroyed{false};
};

// What covers the screen: a full-screen ad, or the consent form.
struct Overlay {
  enum class Kind { Ad, ConsentForm };
  Kind kind = Kind::Ad;
  AdFormat format = AdFormat::Interstitial;  // for an ad
  double secondsLeft = 0;                    // before an ad can be closed
};

struct ShownBanner {
  AdPosition position = AdPosition::Top;
  AdSize size;
};

// How a load ends, decided when it is asked for, so answers follow the request order.
struct LoadOutcome {
  double latency = 0;
  std::optional<AdError> error;
  std::string responseInfo;
};

class NetworkCore {
public:
  NetworkCore(NetworkSettings settings, DeliveryMode mode);

  DeliveryQueue& deliveries() { return deliveries_; }

  NetworkSettings settings() const;
  void setSettings(const NetworkSettings& settings);
  double initLatency() const;

  // Counts the request and decides it: the forced error, else fill or "No fill.".
  LoadOutcome decideLoad(AdFormat format, const std::string& adUnitId);
  // Requests per format; for banners, loads into banner views.
  int requests(AdFormat format) const;
  int bannerViewsMade() const;
  int formAvailabilityQueries() const;
  int consentFormLoads() const;
  // The next show of a full-screen ad that could be shown fails to open with this text instead.
  void failNextShow(std::string error);

  // Full-screen ads.
  bool canShow(const AdState& ad) const;
  void show(std::shared_ptr<FullScreenAd> ad, AdState& state, std::function<void(const Reward&)> onReward);
  void destroy(AdState& ad);
  void closeFullScreenAd();
  void clickFullScreenAd();
  // Closes the open ad once its countdown has run out.
  void closeFinishedAd();

  // Banners: made hidden, shown by a filled load, gone when destroyed.
  std::uint64_t addBanner(AdPosition position, AdSize size);
  void loadBanner(std::uint64_t banner);
  void removeBanner(std::uint64_t banner);
  std::vector<ShownBanner> shownBanners() const;

  // Consent.
  void requestConsentInfo(std::function<void(std::optional<FormError>)> onUpdated);
  bool consentFormAvailable() const;
  ConsentStatus consentStatus() const;
  void loadConsentForm(std::function<void(std::optional<FormError>)> onLoaded);
  // `used` is the form's own flag: a form shows once.
  void showConsentForm(std::atomic<bool>& used, std::function<void(std::optional<FormError>)> onDismissed);
  void answerConsent(bool consent);

  std::optional<Overlay> overlay() const;
  bool overlayOpen() const;

private:
  struct ShowingAd {
    std::shared_ptr<FullScreenAd> ad;  // kept while it shows, as a real SDK keeps its ad
    AdState* state = nullptr;          // inside `ad`
    double closableAt = 0;
    std::function<void(const Reward&)> onReward;
  };
  bool overlayOpenLocked() const { return showingAd_.has_value() || formDismissed_ != nullptr; }
  void failToShow(std::shared_ptr<FullScreenAd> ad, AdState& state, AdError error);
  void close(std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  NetworkSettings settings_;
  RandomGenerator random_;
  PerFormat<int> requests_{};
  mutable int formAvailabilityQueries_ = 0;
  int consentFormLoads_ = 0;
  std::optional<std::string> failNextShow_;
  std::uint64_t responses_ = 0;
  std::optional<ShowingAd> showingAd_;
  struct BannerSlot {
    ShownBanner banner;
    bool filled = false;
  };
  std::map<std::uint64_t, BannerSlot> banners_;
  std::uint64_t nextBanner_ = 1;
  ConsentStatus consentStatus_ = ConsentStatus::Unknown;
  bool formAvailable_ = false;
  std::function<void(std::optional<FormError>)> formDismissed_;  // set while the consent form shows
  // Last: its worker runs jobs that use the members above, and stops before they go.
  DeliveryQueue deliveries_;
};

}  // namespace bh::ads
