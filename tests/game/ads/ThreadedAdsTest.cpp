// The SDK answering on its worker while the frames run, as a phone's SDK does: the game's
// components keep asking for, showing and dropping ads meanwhile. Run under ThreadSanitizer by the
// tsan preset, these find unguarded handles; anywhere, they find lost or doubled events.
#include <gtest/gtest.h>

#include <algorithm>

#include "AdsFixture.h"
#include "ads/AdMobAds.h"
#include "ads/LoadingScreen.h"
#include "platform/core/GameObject.h"

namespace bh::ads {
namespace {

using test::Lines;

class ThreadedAdsTest : public test::AdsFixture {
protected:
  ThreadedAdsTest() : AdsFixture(DeliveryMode::Concurrent) {
    changeSettings([](NetworkSettings& settings) { settings.adCloseSeconds = 0; });
  }
  long count(const std::string& line) const {
    const Lines all = lines();
    return std::count(all.begin(), all.end(), line);
  }
  // Frames until nothing more is on its way: the last close, and the load it starts.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      network().waitUntilDelivered();
      world.frame();
    }
    network().waitUntilDelivered();
  }
};

TEST_F(ThreadedAdsTest, EveryShownInterstitialClosesOnceAndLoadsExactlyOneMore) {
  AdMobAds& service = GameObject::create("AdMobAds").addComponent<AdMobAds>();
  int asked = 0;
  for (int frame = 0; frame < 2000 && asked < 25; ++frame) {
    if (service.isInterstitialLoaded()) {
      service.ShowInterstitial();
      ++asked;
    }
    if (frame % 5 == 0) service.LoadBanner();
    world.frame();
    // Every other frame runs free beside the worker; the rest let a loaded machine's worker catch up.
    if (frame % 2) network().waitUntilDelivered();
  }
  settle();
  ASSERT_GE(asked, 5);
  const long shown = count("Showing interstitial ad.");
  EXPECT_EQ(count("Interstitial ad full screen content opened."), shown);
  EXPECT_EQ(count("Interstitial ad full screen content closed."), shown);
  EXPECT_EQ(count("Interstitial Ad full screen content closed."), shown);
  EXPECT_EQ(count("Loading the interstitial ad."), shown + 1);
  EXPECT_EQ(counts().interstitialRequests, shown + 1);
  // Between the question and the show the SDK may have moved on; nothing else may go wrong.
  for (const std::string& error : errors()) EXPECT_EQ(error, "Interstitial ad is not ready yet.");
}

TEST_F(ThreadedAdsTest, ServicesDestroyedWhileTheirLoadsAreOnTheWayLeaveNothingBehind) {
  for (int round = 0; round < 40; ++round) {
    GameObject& object = GameObject::create("AdMobAds");
    object.addComponent<AdMobAds>().LoadBanner();
    if (round % 2) world.frame();
    destroy(object);
    world.frame();
  }
  settle();
  EXPECT_EQ(counts().interstitialRequests, 40);
  EXPECT_EQ(visibleBanners(), 0);
  EXPECT_FALSE(fullScreenAdOpen());
}

TEST_F(ThreadedAdsTest, TheStartupScreenReachesTheGameWithItsAppOpenAd) {
  setInitLatency(60);
  ASSERT_TRUE(world.scenes().loadNow("Startup"));
  GameObject::find("LoadingScreen")->getComponent<LoadingScreen>()->loadGame();
  // The answers may come at any moment of a frame, but each frame's before the next: a loaded
  // machine must not let the 2 s wait run out before the ad's answer.
  for (int frame = 0; frame < 400 && sceneName() != "Game"; ++frame) {
    world.frame();
    network().waitUntilDelivered();
  }
  settle();
  EXPECT_EQ(sceneName(), "Game");
  EXPECT_EQ(count("Showing app open ad."), 1);
  EXPECT_EQ(count("App open ad full screen content opened."), 1);
  EXPECT_EQ(counts().appOpenRequests, 1);
}

}  // namespace
}  // namespace bh::ads
