#pragma once
// A headless world with the simulated network, and a thread-safe record of what the network told
// the game, each entry noting whether it arrived on the main thread.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestWorld.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/Ads.h"
#include "platform/ads/ConsentSdk.h"

namespace bh::test {

class Record {
public:
  void add(std::string entry) {
    std::lock_guard lock(mutex_);
    if (std::this_thread::get_id() == mainThread_) onMainThread_.push_back(entry);
    entries_.push_back(std::move(entry));
  }
  std::vector<std::string> entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  std::vector<std::string> onMainThread() const {
    std::lock_guard lock(mutex_);
    return onMainThread_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

private:
  mutable std::mutex mutex_;
  const std::thread::id mainThread_ = std::this_thread::get_id();
  std::vector<std::string> entries_;
  std::vector<std::string> onMainThread_;
};

// Records the six events of a full-screen ad as "paid 12000 USD", "impression", "clicked",
// "opened", "closed", "failed: <message>".
inline void recordEvents(ads::FullScreenAd& ad, Record& record) {
  ad.onAdPaid.subscribe([&record](const ads::AdValue& paid) {
    record.add("paid " + std::to_string(paid.value) + " " + paid.currencyCode);
  });
  ad.onAdImpressionRecorded.subscribe([&record] { record.add("impression"); });
  ad.onAdClicked.subscribe([&record] { record.add("clicked"); });
  ad.onAdFullScreenContentOpened.subscribe([&record] { record.add("opened"); });
  ad.onAdFullScreenContentClosed.subscribe([&record] { record.add("closed"); });
  ad.onAdFullScreenContentFailed.subscribe(
      [&record](const ads::AdError& error) { record.add("failed: " + error.text()); });
}

// What a load callback was given. Written on the worker; read once the frame that delivered it is over.
template <class Ad>
struct Answer {
  bool answered = false;
  std::shared_ptr<Ad> ad;
  std::optional<ads::AdError> error;
};

template <class Ad>
ads::LoadCallback<Ad> answerInto(std::shared_ptr<Answer<Ad>> answer) {
  return [answer](std::shared_ptr<Ad> loaded, std::optional<ads::AdError> failure) {
    answer->answered = true;
    answer->ad = std::move(loaded);
    answer->error = std::move(failure);
  };
}

inline ads::AdSystemOptions adOptions(std::function<void(ads::AdSystemOptions&)> change) {
  ads::AdSystemOptions options = TestWorld::testAdOptions();
  change(options);
  return options;
}

class AdWorld {
public:
  explicit AdWorld(ads::AdSystemOptions options = TestWorld::testAdOptions())
      : world({}, Assets::defaultRoot(), options) {}

  ads::SimulatedNetwork& network() { return world.network(); }

  // Loads one ad of the format and runs the frame that delivers it.
  std::shared_ptr<ads::InterstitialAd> interstitial() {
    return load<ads::InterstitialAd>(&ads::AdSdk::loadInterstitial);
  }
  std::shared_ptr<ads::RewardedAd> rewarded() { return load<ads::RewardedAd>(&ads::AdSdk::loadRewarded); }
  std::shared_ptr<ads::AppOpenAd> appOpen() { return load<ads::AppOpenAd>(&ads::AdSdk::loadAppOpen); }

  template <class Ad>
  std::shared_ptr<Ad> load(void (ads::AdSdk::*loader)(const std::string&, const ads::AdRequest&,
                                                      ads::LoadCallback<Ad>)) {
    auto answer = std::make_shared<Answer<Ad>>();
    (ads::sdk().*loader)("ca-app-pub-test/unit", ads::AdRequest{}, answerInto(answer));
    world.frame();
    return answer->ad;
  }

  TestWorld world;
};

}  // namespace bh::test
