/*
 * Implements both SDK interfaces on top of one NetworkCore. A load is decided at once on the
 * caller's thread, and its answer is posted to the delivery queue, to run on the worker when its
 * latency is over. Only this object keeps a lasting strong reference to the core; posted jobs and
 * handles get weak ones.
 */
#include "platform/ads/SimulatedNetwork.h"

#include <utility>

#include "platform/ads/SimulatedAds.h"
#include "platform/core/MainThreadQueue.h"

namespace bh::ads {

// The main thread queue is kept by reference, so it has to outlive this object.
SimulatedNetwork::SimulatedNetwork(NetworkSettings settings, DeliveryMode mode, MainThreadQueue& mainThread)
    : core_(std::make_shared<NetworkCore>(std::move(settings), mode)), mainThread_(mainThread) {}

// The worker stops here, on the owner's thread, before the core can go: a handle's call on the
// worker may hold the core for a moment, and the core must never be released there.
SimulatedNetwork::~SimulatedNetwork() { core_->deliveries().stop(); }

void SimulatedNetwork::initialize(std::function<void(const InitializationStatus&)> onComplete) {
  // The latency is read now, so a later settings change doesn't move this answer.
  core_->deliveries().post(core_->initLatency(), [onComplete = std::move(onComplete)] {
    InitializationStatus status;
    status.adapters["SimulatedNetwork"] = "Ready";
    onComplete(status);
  });
}

template <class Ad, class Simulated>
void SimulatedNetwork::load(AdFormat format, const std::string& adUnitId, LoadCallback<Ad> onLoaded) {
  // Decided before posting, so the request count and the fill follow call order and the settings
  // of this moment.
  LoadOutcome outcome = core_->decideLoad(format, adUnitId);
  const double latency = outcome.latency;
  // The core owns the queue that stores the job, so a strong pointer in it would form a cycle
  // until the job is gone.
  std::weak_ptr<NetworkCore> network = core_;
  core_->deliveries().post(latency, [network, format, outcome = std::move(outcome), onLoaded = std::move(onLoaded)] {
    // The callback gets an error or an ad, never both.
    if (outcome.error) return onLoaded(nullptr, outcome.error);
    onLoaded(std::make_shared<Simulated>(network, format, outcome.responseInfo), std::nullopt);
  });
}

void SimulatedNetwork::loadInterstitial(const std::string& adUnitId, const AdRequest&,
                                        LoadCallback<InterstitialAd> onLoaded) {
  load<InterstitialAd, SimulatedInterstitial>(AdFormat::Interstitial, adUnitId, std::move(onLoaded));
}

void SimulatedNetwork::loadRewarded(const std::string& adUnitId, const AdRequest&, LoadCallback<RewardedAd> onLoaded) {
  load<RewardedAd, SimulatedRewardedAd>(AdFormat::Rewarded, adUnitId, std::move(onLoaded));
}

void SimulatedNetwork::loadAppOpen(const std::string& adUnitId, const AdRequest&, LoadCallback<AppOpenAd> onLoaded) {
  load<AppOpenAd, SimulatedAppOpenAd>(AdFormat::AppOpen, adUnitId, std::move(onLoaded));
}

std::shared_ptr<BannerView> SimulatedNetwork::createBannerView(const std::string&, AdSize size, AdPosition position) {
  // The slot is added first; its id is the view's only link to it.
  return std::make_shared<SimulatedBannerView>(core_, core_->addBanner(position, size));
}

// Skips the delivery queue, so no network latency applies.
void SimulatedNetwork::runOnMainThread(std::function<void()> action) { mainThread_.post(std::move(action)); }

void SimulatedNetwork::requestConsentInfoUpdate(const ConsentRequestParameters&,
                                                std::function<void(std::optional<FormError> error)> onUpdated) {
  core_->requestConsentInfo(std::move(onUpdated));
}

void SimulatedNetwork::loadConsentForm(
    std::function<void(std::shared_ptr<ConsentForm> form, std::optional<FormError> error)> onLoaded) {
  std::weak_ptr<NetworkCore> network = core_;
  // Wraps the core's error-only callback, so a form is made only after a successful load. Each
  // load makes a new one with its own used flag, so showing the form again takes another load.
  core_->loadConsentForm([network, onLoaded = std::move(onLoaded)](std::optional<FormError> error) {
    if (error) return onLoaded(nullptr, error);
    onLoaded(std::make_shared<SimulatedConsentForm>(network), std::nullopt);
  });
}

}  // namespace bh::ads
