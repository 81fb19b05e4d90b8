/*
 * Simulates the ad network's decisions and state: which loads fill, which ad or consent form holds
 * the screen, which banners are filled, and what consent is known. Calls change the state under
 * mutex_, then post callbacks to deliveries_, whose worker runs them without that lock, so a
 * handler may call back in. The lock order is mutex_ first, then the queue's own lock. Publishing
 * time must therefore happen without mutex_ held, because it may wait for jobs that need it. An ad
 * and a consent form share the one overlay place, so either blocks the other.
 */
#include "platform/ads/NetworkCore.h"

#include <algorithm>
#include <utility>

namespace bh::ads {
namespace {

// A fixed seed repeats the same draws in each run, as long as loads arrive in the same order.
constexpr std::int32_t randomSeed = 0x0ad5;
constexpr int noFillCode = 3;  // AdMob's code for a request that found no ad
constexpr int alreadyShownCode = 1;
constexpr int anotherShowingCode = 2;
constexpr int internalErrorCode = 0;  // a failure the tester asked for
constexpr int consentErrorCode = 1;
constexpr int noFormCode = 2;
constexpr const char* networkName = "Brimhollow test ad network";

// What each impression is worth, in micros of US dollars.
std::int64_t paidMicros(AdFormat format) {
  // Micros are millionths: 25000 is 0.025 dollars.
  switch (format) {
    case AdFormat::Rewarded: return 25000;
    case AdFormat::AppOpen: return 8000;
    default: return 12000;
  }
}

// The reward a rewarded ad grants once it has run to its end.
Reward simulatedReward() { return {"coins", 10}; }

// A draw is taken just for a fill strictly between 0 and 1, so certain outcomes do not shift the
// random sequence. A fill of 0.25 succeeds when the draw is below 0.25.
bool fills(double fill, RandomGenerator& random) { return fill >= 1 || (fill > 0 && random.value() < fill); }

}  // namespace

NetworkCore::NetworkCore(NetworkSettings settings, DeliveryMode mode)
    : settings_(std::move(settings)), random_(randomSeed), deliveries_(mode) {}

NetworkSettings NetworkCore::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

// Affects later decisions: a load already decided keeps its outcome, and an ad on screen keeps its
// closing time.
void NetworkCore::setSettings(const NetworkSettings& settings) {
  std::lock_guard lock(mutex_);
  settings_ = settings;
}

double NetworkCore::initLatency() const {
  std::lock_guard lock(mutex_);
  return settings_.initLatencySeconds;
}

// The result is fixed at the request, and the caller delivers it after the latency. A forced error
// comes before the fill test and uses no draw. Failures count as requests too, but take no
// response number.
LoadOutcome NetworkCore::decideLoad(AdFormat format, const std::string& adUnitId) {
  std::lock_guard lock(mutex_);
  requests_[format] += 1;
  LoadOutcome outcome;
  outcome.latency = settings_.loadLatencySeconds;
  if (const auto& forced = settings_.loadError[format]) {
    outcome.error = AdError{0, *forced};
  } else if (!fills(settings_.fill[format], random_)) {
    outcome.error = AdError{noFillCode, "No fill."};
  } else {
    outcome.responseInfo = std::string(networkName) + ", " + formatKey(format) + ", ad unit " + adUnitId +
                           ", response id sim-" + std::to_string(++responses_);
  }
  return outcome;
}

int NetworkCore::requests(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return requests_[format];
}

// A snapshot: another thread may open an overlay before show is called, so show checks again under
// its own lock. A failure forced by failNextShow is not foreseen here.
bool NetworkCore::canShow(const AdState& ad) const {
  std::lock_guard lock(mutex_);
  return !ad.shown && !ad.destroyed && !overlayOpenLocked();
}

// The state must live as long as the ad, because its raw pointer is kept while just the ad is
// held. A refused show leaves `shown` false, so an ad blocked by another overlay can be tried
// again.
void NetworkCore::show(std::shared_ptr<FullScreenAd> ad, AdState& state, std::function<void(const Reward&)> onReward) {
  std::unique_lock lock(mutex_);
  if (state.destroyed) return;
  if (state.shown) return failToShow(std::move(ad), state, {alreadyShownCode, "The ad has already been shown."});
  if (overlayOpenLocked())
    return failToShow(std::move(ad), state, {anotherShowingCode, "Another full screen ad is already showing."});
  // Tested last, so the forced failure is used up by a show that would otherwise have succeeded,
  // and by one show only.
  if (failNextShow_) {
    AdError forced{internalErrorCode, *failNextShow_};
    failNextShow_.reset();
    return failToShow(std::move(ad), state, std::move(forced));
  }
  state.shown = true;
  // Shown at 10 with adCloseSeconds of 5, the ad counts as watched from 15 on. Holding `ad` here
  // keeps it alive while it is on screen.
  showingAd_ = ShowingAd{ad, &state, deliveries_.now() + settings_.adCloseSeconds, std::move(onReward)};
  const AdValue paid{paidMicros(state.format), "USD"};
  lock.unlock();
  // One job, so the three arrive in order with nothing between them.
  deliveries_.post(0, [ad, &state, paid] {
    // The flag is read again before each event, since a handler may destroy the ad and so silence
    // the rest.
    if (!state.destroyed) ad->onAdFullScreenContentOpened.fire();
    if (!state.destroyed) ad->onAdImpressionRecorded.fire();
    if (!state.destroyed) ad->onAdPaid.fire(paid);
  });
}

void NetworkCore::failToShow(std::shared_ptr<FullScreenAd> ad, AdState& state, AdError error) {
  // The failure goes through the queue, so the caller of show does not hear it inside its own
  // call, where mutex_ is still held.
  deliveries_.post(0, [ad = std::move(ad), &state, error = std::move(error)] {
    if (!state.destroyed) ad->onAdFullScreenContentFailed.fire(error);
  });
}

void NetworkCore::destroy(AdState& ad) {
  std::optional<ShowingAd> takenAway;
  std::lock_guard lock(mutex_);
  ad.destroyed = true;
  // Taking the ad away here bypasses close, so its reward is dropped as well. Destroying an ad
  // that is not showing leaves the screen alone.
  if (showingAd_ && showingAd_->state == &ad) takenAway.swap(showingAd_);
  // Off the screen without a closed event; `takenAway` is released after the lock (declared first).
}

void NetworkCore::closeFullScreenAd() {
  std::unique_lock lock(mutex_);
  close(lock);
}

void NetworkCore::closeFinishedAd() {
  std::unique_lock lock(mutex_);
  if (showingAd_ && deliveries_.now() >= showingAd_->closableAt) close(lock);
}

// Expects the lock held and releases it before posting; with nothing showing, it stays locked for
// the caller to release.
void NetworkCore::close(std::unique_lock<std::mutex>& lock) {
  if (!showingAd_) return;
  ShowingAd closed = std::move(*showingAd_);
  // The screen is free at once, before the closed event arrives, and a second close finds nothing
  // to report.
  showingAd_.reset();
  // Judged at closing, not at delivery. With a closing time of 15, closing at 14 gives no reward,
  // while closing at 15 gives the reward and then the closed event.
  const bool watched = deliveries_.now() >= closed.closableAt;
  lock.unlock();
  deliveries_.post(0, [closed = std::move(closed), watched] {
    if (closed.state->destroyed) return;
    if (watched && closed.onReward) closed.onReward(simulatedReward());
    if (!closed.state->destroyed) closed.ad->onAdFullScreenContentClosed.fire();
  });
}

void NetworkCore::clickFullScreenAd() {
  std::unique_lock lock(mutex_);
  if (!showingAd_) return;
  std::shared_ptr<FullScreenAd> ad = showingAd_->ad;
  AdState* state = showingAd_->state;
  lock.unlock();
  deliveries_.post(0, [ad, state] {
    if (!state->destroyed) ad->onAdClicked.fire();
  });
}

int NetworkCore::bannerViewsMade() const {
  std::lock_guard lock(mutex_);
  // Ids are handed out in sequence and not reused, so removed banners count too: a next id of 4
  // means three were made.
  return static_cast<int>(nextBanner_ - 1);
}

int NetworkCore::formAvailabilityQueries() const {
  std::lock_guard lock(mutex_);
  return formAvailabilityQueries_;
}

int NetworkCore::consentFormLoads() const {
  std::lock_guard lock(mutex_);
  return consentFormLoads_;
}

void NetworkCore::failNextShow(std::string error) {
  std::lock_guard lock(mutex_);
  failNextShow_ = std::move(error);
}

std::uint64_t NetworkCore::addBanner(AdPosition position, AdSize size) {
  std::lock_guard lock(mutex_);
  const std::uint64_t id = nextBanner_++;
  banners_[id] = BannerSlot{{position, size}, false};
  return id;
}

void NetworkCore::loadBanner(std::uint64_t banner) {
  const LoadOutcome outcome = decideLoad(AdFormat::Banner, "banner");
  if (outcome.error) return;  // a failed load leaves what the view showed
  // The job carries the id, not the slot, so a banner removed during the latency is simply not
  // found. It also uses `this`, so the queue must stop before the members it touches are
  // destroyed.
  deliveries_.post(outcome.latency, [this, banner] {
    std::lock_guard lock(mutex_);
    auto slot = banners_.find(banner);
    if (slot != banners_.end()) slot->second.filled = true;
  });
}

void NetworkCore::removeBanner(std::uint64_t banner) {
  std::lock_guard lock(mutex_);
  banners_.erase(banner);
}

std::vector<ShownBanner> NetworkCore::shownBanners() const {
  std::lock_guard lock(mutex_);
  std::vector<ShownBanner> shown;
  for (auto& [id, slot] : banners_)
    if (slot.filled) shown.push_back(slot.banner);
  return shown;
}

void NetworkCore::requestConsentInfo(std::function<void(std::optional<FormError>)> onUpdated) {
  std::unique_lock lock(mutex_);
  // The answer follows the settings at the time of asking, but the consent state changes at
  // delivery.
  const NetworkSettings asked = settings_;
  lock.unlock();
  deliveries_.post(asked.loadLatencySeconds, [this, asked, onUpdated = std::move(onUpdated)] {
    std::optional<FormError> error;
    {
      std::lock_guard delivered(mutex_);
      if (asked.consentInfoError) {
        // The state stays as it was: unknown and without a form, unless an earlier update succeeded.
        error = FormError{consentErrorCode, *asked.consentInfoError};
      } else {
        // The setting uses the numbers of ConsentStatus: 2 becomes Required.
        consentStatus_ = static_cast<ConsentStatus>(asked.consentStatus);
        formAvailable_ = asked.consentFormAvailable;
      }
    }
    // Called after the inner lock has ended, because a handler that asks for the status or the
    // form would otherwise deadlock.
    onUpdated(error);
  });
}

bool NetworkCore::consentFormAvailable() const {
  std::lock_guard lock(mutex_);
  ++formAvailabilityQueries_;
  return formAvailable_;
}

ConsentStatus NetworkCore::consentStatus() const {
  std::lock_guard lock(mutex_);
  return consentStatus_;
}

void NetworkCore::loadConsentForm(std::function<void(std::optional<FormError>)> onLoaded) {
  std::unique_lock lock(mutex_);
  const double latency = settings_.loadLatencySeconds;
  ++consentFormLoads_;
  std::optional<FormError> error;
  // Availability is judged now, not at delivery. A load asked before the first successful update
  // has arrived fails, even if that update is delivered first.
  if (!formAvailable_) error = FormError{noFormCode, "No consent form is available."};
  lock.unlock();
  deliveries_.post(latency, [error, onLoaded = std::move(onLoaded)] { onLoaded(error); });
}

void NetworkCore::showConsentForm(std::atomic<bool>& used, std::function<void(std::optional<FormError>)> onDismissed) {
  std::unique_lock lock(mutex_);
  std::optional<FormError> error;
  if (used) error = FormError{alreadyShownCode, "The consent form has already been shown."};
  else if (overlayOpenLocked()) error = FormError{anotherShowingCode, "Another form or ad is already showing."};
  if (!error) {
    // Set only when the form really opens, so a form refused because of another overlay can be
    // shown later.
    used = true;
    // A stored callback is also the mark that the form is open, so onDismissed must not be empty.
    formDismissed_ = std::move(onDismissed);
    return;
  }
  lock.unlock();
  deliveries_.post(0, [error, onDismissed = std::move(onDismissed)] { onDismissed(error); });
}

void NetworkCore::answerConsent(bool) {
  std::unique_lock lock(mutex_);
  if (!formDismissed_) return;
  auto onDismissed = std::move(formDismissed_);
  // A moved-from std::function may still hold something; clearing it takes the form off the screen
  // and makes a second answer do nothing.
  formDismissed_ = nullptr;
  // Either answer is an answer: the user has been asked.
  consentStatus_ = ConsentStatus::Obtained;
  lock.unlock();
  deliveries_.post(0, [onDismissed = std::move(onDismissed)] { onDismissed(std::nullopt); });
}

std::optional<Overlay> NetworkCore::overlay() const {
  std::lock_guard lock(mutex_);
  // The format and the 0 are fillers for a form; readers must look at the kind first.
  if (formDismissed_) return Overlay{Overlay::Kind::ConsentForm, AdFormat::Interstitial, 0};
  if (!showingAd_) return std::nullopt;
  // With a closing time of 15, 12.5 gives 2.5 seconds left; after 15 it stays at 0.
  const double left = std::max(0.0, showingAd_->closableAt - deliveries_.now());
  return Overlay{Overlay::Kind::Ad, showingAd_->state->format, left};
}

bool NetworkCore::overlayOpen() const {
  std::lock_guard lock(mutex_);
  // The check is separate from the locking because show and canShow call it with mutex_ already
  // held, and a std::mutex cannot be locked twice by one thread.
  return overlayOpenLocked();
}

}  // namespace bh::ads
