// The game screen's ad service, the banner component and the initialiser, through the simulated
// network: the exact lines in their order, what is requested, and what is on screen.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdMobAds.h"
#include "ads/AdMobAdsInitializer.h"
#include "ads/AdMobBanner.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace bh::ads {
namespace {

using test::Lines;

class AdServiceTest : public test::AdsFixture {
protected:
  // Adding the component is enough to start the interstitial load, so network settings meant for
  // that first request must be changed before this call. The returned reference is valid until the
  // object is destroyed.
  AdMobAds& makeService() { return GameObject::create("AdMobAds").addComponent<AdMobAds>(); }
};

TEST_F(AdServiceTest, LoadsAnInterstitialWhenMadeAndNothingElse) {
  AdMobAds& service = makeService();
  EXPECT_EQ(AdMobAds::ins.get(), &service);
  // Only the start of the load is logged by now; its answer arrives while frames run.
  EXPECT_EQ(lines(), (Lines{"Loading the interstitial ad."}));
  frames(2);
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_TRUE(lines()[1].starts_with("Interstitial ad loaded with response : ")) << lines()[1];
  // The response text itself is left open, but it must not be empty.
  EXPECT_GT(lines()[1].size(), std::string("Interstitial ad loaded with response : ").size());
  EXPECT_TRUE(service.isInterstitialLoaded());
  EXPECT_EQ(counts().interstitialRequests, 1);
  EXPECT_EQ(counts().rewardedRequests, 0);
}

TEST_F(AdServiceTest, ClosingAnInterstitialWritesBothClosedLinesThenLoadsExactlyOneMore) {
  AdMobAds& service = makeService();
  frames(2);
  // Drops the lines of the first load, so that index 0 below is the start of the showing.
  clearLines();
  service.ShowInterstitial();
  frames(2);
  EXPECT_TRUE(fullScreenAdOpen());
  closeFullScreenAd();
  frames(2);
  const Lines shown = lines();
  // Stops the test before a short list is indexed past its end. The exact count is checked after
  // the lines, so that a surplus line doesn't hide which of the first eight is wrong.
  ASSERT_GE(shown.size(), 8u) << joined(shown);
  EXPECT_EQ(shown[0], "Showing interstitial ad.");
  EXPECT_EQ(shown[1], "Interstitial ad full screen content opened.");
  EXPECT_EQ(shown[2], "Interstitial ad recorded an impression.");
  EXPECT_TRUE(shown[3].starts_with("Interstitial ad paid ") && shown[3].ends_with(" USD.")) << shown[3];
  EXPECT_EQ(shown[4], "Interstitial ad full screen content closed.");
  // Not a repeat of the line above: this one writes "Ad" with a capital. Both must come before the
  // next load starts.
  EXPECT_EQ(shown[5], "Interstitial Ad full screen content closed.");
  EXPECT_EQ(shown[6], "Loading the interstitial ad.");
  EXPECT_TRUE(shown[7].starts_with("Interstitial ad loaded with response : ")) << shown[7];
  EXPECT_EQ(shown.size(), 8u) << joined(shown);
  // One request from making the service and one from closing the ad.
  EXPECT_EQ(counts().interstitialRequests, 2);
  EXPECT_TRUE(service.isInterstitialLoaded());
}

TEST_F(AdServiceTest, AFailedOpeningIsReportedTwiceAndLoadsAgain) {
  AdMobAds& service = makeService();
  frames(2);
  failNextShow("Simulated failure");
  clearLines();
  service.ShowInterstitial();
  frames(2);
  const Lines shown = lines();
  ASSERT_GE(shown.size(), 4u) << joined(shown);
  EXPECT_EQ(shown[0], "Showing interstitial ad.");
  EXPECT_EQ(shown[1], "Interstitial ad failed to open full screen content with error : Simulated failure");
  // The same text is expected twice, as two separate errors, yet only one new load follows: two
  // requests in all, counting the first.
  EXPECT_EQ(shown[2], "Interstitial ad failed to open full screen content with error : Simulated failure");
  EXPECT_EQ(shown[3], "Loading the interstitial ad.");
  EXPECT_EQ(errors().size(), 2u);
  EXPECT_EQ(counts().interstitialRequests, 2);
}

TEST_F(AdServiceTest, AnInterstitialNotReadyWritesOneErrorAndLeavesTheBanner) {
  // Settings apply to requests made after the change, and the service sends its first one when it
  // is made, so the fill has to be set first.
  setFill(ads::AdFormat::Interstitial, 0);
  AdMobAds& service = makeService();
  service.LoadBanner();
  frames(2);
  ASSERT_EQ(visibleBanners(), 1);
  clearLines();
  service.ShowInterstitial();
  EXPECT_EQ(lines(), (Lines{"Interstitial ad is not ready yet."}));
  EXPECT_EQ(errors(), (Lines{"Interstitial ad is not ready yet."}));
  frames(2);
  EXPECT_EQ(visibleBanners(), 1);
  EXPECT_TRUE(service.holdsBanner());
  // Neither the load without fill nor the refused showing asks the network again.
  EXPECT_EQ(counts().interstitialRequests, 1);
}

TEST_F(AdServiceTest, ShowingAnInterstitialTakesTheBannerAway) {
  AdMobAds& service = makeService();
  service.LoadBanner();
  frames(2);
  ASSERT_EQ(visibleBanners(), 1);
  service.ShowInterstitial();
  // The service lets go of the banner during the call itself; the screen is checked one frame
  // later.
  EXPECT_FALSE(service.holdsBanner());
  frames(1);
  EXPECT_EQ(visibleBanners(), 0);
}

TEST_F(AdServiceTest, LoadErrorsAreLoggedWithTheirTextAndNothingIsHeld) {
  struct Case {
    std::optional<std::string> forced;
    float fill;
    std::string line;
  };
  const Case cases[] = {
      {"Network unreachable", 1, "interstitial ad failed to load an ad with error : Network unreachable"},
      {"", 1, "interstitial ad failed to load an ad with error : "},
      {std::nullopt, 0, "interstitial ad failed to load an ad with error : No fill."},
  };
  for (const Case& c : cases) {
    // Both settings are written in every round because the network outlives the services, and a
    // value from the round before would otherwise carry over. With no forced error, a fill of 0
    // leads to "No fill."
    setLoadError(ads::AdFormat::Interstitial, c.forced);
    setFill(ads::AdFormat::Interstitial, c.fill);
    AdMobAds& service = makeService();
    frames(2);
    EXPECT_EQ(errors(), (Lines{c.line})) << c.line;
    EXPECT_FALSE(service.isInterstitialLoaded());
    EXPECT_FALSE(service.holdsInterstitial());
    // Each round removes its service and clears the log, so the next one starts with a service of
    // its own and expects exactly one error.
    destroy(service.gameObject());
    frames(1);
    clearLines();
  }
}

TEST_F(AdServiceTest, ASecondLoadBannerReusesTheView) {
  AdMobAds& service = makeService();
  // The exact list below has no interstitial lines, so the load begun by making the service has to
  // finish within this frame.
  frames(1);
  clearLines();
  service.LoadBanner();
  // The second call finds a view and creates none, but it still loads: one view, two loads.
  service.LoadBanner();
  frames(2);
  EXPECT_EQ(lines(), (Lines{"Creating banner view", "Loading banner ad.", "Loading banner ad."}));
  EXPECT_EQ(counts().bannerViews, 1);
  EXPECT_EQ(counts().bannerLoads, 2);
  EXPECT_EQ(visibleBanners(), 1);
}

TEST_F(AdServiceTest, CreatingABannerViewReplacesTheOldOne) {
  AdMobAds& service = makeService();
  service.LoadBanner();
  frames(2);
  service.CreateBannerView();
  frames(2);
  // This counts the views made so far, not those that still exist.
  EXPECT_EQ(counts().bannerViews, 2);
  EXPECT_EQ(visibleBanners(), 0);  // the new view has loaded nothing yet
  service.destroyBanner();
  service.destroyBanner();  // without a view: nothing happens
  EXPECT_FALSE(service.holdsBanner());
}

TEST_F(AdServiceTest, DestroyingTheServiceDestroysWhatItHolds) {
  AdMobAds& service = makeService();
  service.LoadBanner();
  frames(2);
  service.ShowInterstitial();
  frames(1);
  // Without an open ad at this point, the check after the destruction would pass without proving
  // anything.
  ASSERT_TRUE(fullScreenAdOpen());
  destroy(service.gameObject());
  frames(2);
  EXPECT_FALSE(fullScreenAdOpen());
  EXPECT_EQ(visibleBanners(), 0);
}

TEST_F(AdServiceTest, ALoadThatFinishesAfterTheServiceHasGoneIsDroppedQuietly) {
  setLatency(0.5f);
  AdMobAds& service = makeService();
  // Two frames are far less than the half second of latency, so the load is still under way when
  // the service goes. The 60 frames after that carry the clock past its end.
  frames(2);
  destroy(service.gameObject());
  frames(60);
  EXPECT_EQ(lines(), (Lines{"Loading the interstitial ad."}));
  EXPECT_EQ(counts().interstitialRequests, 1);
}

TEST_F(AdServiceTest, TheRewardedAdLogsTheRewardAndLoadsAgainAfterClosing) {
  AdMobAds& service = makeService();
  // Unlike the interstitial, the rewarded ad is not loaded by making the service and has to be
  // asked for.
  service.LoadRewardedAd();
  service.LoadBanner();
  frames(2);
  ASSERT_TRUE(service.isRewardedAdLoaded());
  clearLines();
  service.UserChoseToWatchAd("coins", 7);
  // The reward's type and id are stored as soon as the call returns, before the ad has run its
  // course.
  EXPECT_EQ(service.rewardType, "coins");
  EXPECT_EQ(service.rewardId, 7);
  EXPECT_FALSE(service.holdsBanner());
  // Nobody closes this ad; its own countdown does.
  runUntilFullScreenAdCloses();
  frames(2);
  const Lines shown = lines();
  // The reward line is searched for by its start and end, since its place in the log and the text
  // in between are not fixed here.
  EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                         [](const std::string& line) {
                           return line.starts_with("Rewarded ad rewarded the user. Type: ") && line.ends_with(".");
                         }),
            shown.end())
      << joined(shown);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Rewarded Ad full screen content closed."), 1);
  // The log was cleared after the first load, so this one line is the load that follows the
  // closing. The request count has not been reset and reads 2.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Loading the rewarded ad"), 1);
  EXPECT_EQ(counts().rewardedRequests, 2);
}

TEST_F(AdServiceTest, WithoutARewardedAdWatchingChangesNothing) {
  AdMobAds& service = makeService();
  service.LoadBanner();
  frames(2);
  clearLines();
  // With no rewarded ad loaded, this call must stop before it stores "coins" or gives up the
  // banner, and neither call may log a line.
  service.UserChoseToWatchAd("coins", 7);
  service.ShowRewardedAd();
  EXPECT_TRUE(lines().empty()) << joined(lines());
  EXPECT_EQ(service.rewardType, "");
  EXPECT_TRUE(service.holdsBanner());
}

TEST_F(AdServiceTest, ABannerComponentLoadsAtItsPositionWhenMade) {
  GameObject& object = GameObject::create("Banner");
  object.setActive(false);  // Awake waits for the activation, after the position is set
  AdMobBanner& banner = object.addComponent<AdMobBanner>();
  banner.adPosition = AdPosition::TopRight;
  object.setActive(true);
  frames(2);
  EXPECT_EQ(lines(), (Lines{"Creating banner view", "Loading banner ad."}));
  ASSERT_EQ(visibleBanners(), 1);
  EXPECT_EQ(bannerPositions(), (std::vector<AdPosition>{AdPosition::TopRight}));
  // The banner goes with the object that carries the component; nothing else removes it.
  destroy(object);
  frames(1);
  EXPECT_EQ(visibleBanners(), 0);
}

TEST_F(AdServiceTest, TheInitialiserMarksTheAdCounterBeforeTheSdkIsReadyThenLoadsTheGame) {
  // Half a second is about 30 frames at 60 a second. The checks after 1 and 29 frames therefore
  // fall before the SDK is ready, and 3 more frames take the test past it.
  setInitLatency(0.5f);
  GameObject::create("Ads").addComponent<AdMobAdsInitializer>();
  frames(1);
  EXPECT_EQ(Prefs::getInt("AdsCounter"), 999);
  // The first check reads the running preferences and this one the data folder, so the counter
  // must already be saved after a single frame.
  EXPECT_EQ(savedAdsCounter(), 999);
  frames(29);
  EXPECT_FALSE(logged("Initialization complete."));
  EXPECT_EQ(sceneName(), "");
  frames(3);
  EXPECT_TRUE(logged("Initialization complete."));
  EXPECT_EQ(sceneName(), "Game");
}

}  // namespace
}  // namespace bh::ads
