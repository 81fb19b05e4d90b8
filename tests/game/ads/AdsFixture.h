#pragma once
// A test world of the game's own scenes on the simulated ad network, with its settings at hand and
// the log as plain lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "TestWorld.h"
#include "platform/ads/AdSystem.h"
#include "platform/prefs/PreferenceStore.h"

namespace bh::test {

using Lines = std::vector<std::string>;

class AdsFixture : public ::testing::Test {
protected:
  explicit AdsFixture(ads::DeliveryMode delivery = ads::DeliveryMode::BetweenFrames)
      : world({"Startup", "Game"}, Assets::defaultRoot(), options(delivery)) {}

  static ads::AdSystemOptions options(ads::DeliveryMode delivery) {
    ads::AdSystemOptions options = TestWorld::testAdOptions();
    options.delivery = delivery;
    return options;
  }

  // The log.
  Lines lines() const { return world.log().texts(); }
  Lines errors() const { return world.log().errors(); }
  bool logged(const std::string& line) const;
  void clearLines() { world.log().clear(); }
  static std::string joined(const Lines& lines);

  void frames(int count) { world.frames(count); }
  std::string sceneName() { return world.engine().scene().name(); }

  // The network's settings, for the requests made after the change.
  template <class Change>
  void changeSettings(Change change) {
    ads::NetworkSettings settings = network().settings();
    change(settings);
    network().setSettings(settings);
  }
  void setLatency(double seconds) {
    changeSettings([&](ads::NetworkSettings& settings) { settings.loadLatencySeconds = seconds; });
  }
  void setInitLatency(double seconds) {
    changeSettings([&](ads::NetworkSettings& settings) { settings.initLatencySeconds = seconds; });
  }
  void setFill(ads::AdFormat format, double fill) {
    changeSettings([&](ads::NetworkSettings& settings) { settings.fill[format] = fill; });
  }
  void setLoadError(ads::AdFormat format, std::optional<std::string> error) {
    changeSettings([&](ads::NetworkSettings& settings) { settings.loadError[format] = error; });
  }
  void setConsentStatus(ads::ConsentStatus status) {
    changeSettings([&](ads::NetworkSettings& settings) { settings.consentStatus = static_cast<int>(status); });
  }
  void setConsentInfoError(std::string error) {
    changeSettings([&](ads::NetworkSettings& settings) { settings.consentInfoError = error; });
  }
  void setConsentFormAvailable(bool available) {
    changeSettings([&](ads::NetworkSettings& settings) { settings.consentFormAvailable = available; });
  }
  void failNextShow(std::string error) { network().failNextShow(std::move(error)); }

  // What the network was asked and shows.
  struct Counts {
    int interstitialRequests, rewardedRequests, appOpenRequests, bannerLoads, bannerViews;
    int formAvailabilityQueries, consentFormLoads;
  };
  Counts counts() const;
  bool fullScreenAdOpen() const;
  bool consentFormOpen() const;
  int visibleBanners() const { return static_cast<int>(network().shownBanners().size()); }
  std::vector<ads::AdPosition> bannerPositions() const;
  ads::ConsentStatus consentStatus() const { return network().consentStatus(); }

  // What the player does.
  void closeFullScreenAd() { network().closeFullScreenAd(); }
  void answerConsent(bool consent) { network().answerConsent(consent); }
  // Runs frames until the open full-screen ad has closed by itself (its countdown).
  void runUntilFullScreenAdCloses();

  // "AdsCounter" as saved in the data folder, read by a second store.
  std::int32_t savedAdsCounter() const;

  ads::SimulatedNetwork& network() const { return world.network(); }

  DataFolder data{"ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
  mutable TestWorld world;
};

}  // namespace bh::test
