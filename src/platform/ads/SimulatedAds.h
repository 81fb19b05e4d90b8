#pragma once
// The handles the simulated network hands out. Each holds the network weakly: once the network
// has gone, a handle answers as a destroyed one would (cannot show, shows nothing).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdSdk.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/ads/NetworkCore.h"

namespace bh::ads {

// What the three full-screen formats share; `Base` is the SDK's class of the format.
template <class Base>
class SimulatedFullScreenAd : public Base, public std::enable_shared_from_this<SimulatedFullScreenAd<Base>> {
public:
  SimulatedFullScreenAd(std::weak_ptr<NetworkCore> network, AdFormat format, std::string responseInfo)
      : network_(std::move(network)), state_(format), responseInfo_(std::move(responseInfo)) {}

  bool canShowAd() const override {
    auto network = network_.lock();
    return network && network->canShow(state_);
  }
  // The subscribers go too: a destroyed ad fires nothing more, and a handler that holds its own ad
  // would otherwise keep it alive for ever.
  void destroy() override {
    if (auto network = network_.lock()) network->destroy(state_);
    else state_.destroyed = true;
    this->onAdPaid.clear();
    this->onAdImpressionRecorded.clear();
    this->onAdClicked.clear();
    this->onAdFullScreenContentOpened.clear();
    this->onAdFullScreenContentClosed.clear();
    this->onAdFullScreenContentFailed.clear();
  }
  std::string responseInfo() const override { return responseInfo_; }

protected:
  void showWith(std::function<void(const Reward&)> onReward) {
    if (auto network = network_.lock()) network->show(this->shared_from_this(), state_, std::move(onReward));
  }

private:
  std::weak_ptr<NetworkCore> network_;
  AdState state_;
  const std::string responseInfo_;
};

class SimulatedInterstitial final : public SimulatedFullScreenAd<InterstitialAd> {
public:
  using SimulatedFullScreenAd::SimulatedFullScreenAd;
  void show() override { showWith({}); }
};

class SimulatedAppOpenAd final : public SimulatedFullScreenAd<AppOpenAd> {
public:
  using SimulatedFullScreenAd::SimulatedFullScreenAd;
  void show() override { showWith({}); }
};

class SimulatedRewardedAd final : public SimulatedFullScreenAd<RewardedAd> {
public:
  using SimulatedFullScreenAd::SimulatedFullScreenAd;
  void show(std::function<void(const Reward&)> onReward) override { showWith(std::move(onReward)); }
};

// Dropping the last reference takes the banner off the screen, as destroy() does: nothing could
// reach it any more.
class SimulatedBannerView final : public BannerView {
public:
  SimulatedBannerView(std::weak_ptr<NetworkCore> network, std::uint64_t id) : network_(std::move(network)), id_(id) {}
  ~SimulatedBannerView() override { destroy(); }
  void loadAd(const AdRequest& request) override;
  void destroy() override;

private:
  std::weak_ptr<NetworkCore> network_;
  const std::uint64_t id_;
  std::atomic<bool> destroyed_{false};
};

// A form shows once.
class SimulatedConsentForm final : public ConsentForm {
public:
  explicit SimulatedConsentForm(std::weak_ptr<NetworkCore> network) : network_(std::move(network)) {}
  void show(std::function<void(std::optional<FormError> error)> onDismissed) override;

private:
  std::weak_ptr<NetworkCore> network_;
  std::atomic<bool> used_{false};
};

}  // namespace bh::ads
