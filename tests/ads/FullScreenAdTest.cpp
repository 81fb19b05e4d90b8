// Showing, closing and destroying full-screen ads: the events in order, the overlay, the reward,
// the refusals, and handles that outlive their network.
#include <gtest/gtest.h>

#include "AdFixture.h"

namespace bh {
namespace {

using ads::AdFormat;
using ads::Overlay;
using Events = std::vector<std::string>;

class FullScreenAdTest : public ::testing::Test {
protected:
  // Declared before the world so that it outlives it: the subscriptions made by recordEvents keep
  // references to this record.
  test::Record record;
  // Ads close by themselves one second after they open.
  test::AdWorld ads{test::adOptions([](ads::AdSystemOptions& options) { options.settings.adCloseSeconds = 1; })};
};

TEST_F(FullScreenAdTest, AShownAdOpensAtOnceThenReportsInOrderAndClosesAfterItsCountdown) {
  auto ad = ads.interstitial();
  ASSERT_TRUE(ad);
  test::recordEvents(*ad, record);
  EXPECT_TRUE(ad->canShowAd());
  // The overlay opens inside this call, so it can be inspected with its full second left before
  // any frame has run.
  ad->show();
  const auto overlay = ads.network().overlay();
  ASSERT_TRUE(overlay) << "on screen in the frame show was called in";
  EXPECT_EQ(overlay->kind, Overlay::Kind::Ad);
  EXPECT_EQ(overlay->format, AdFormat::Interstitial);
  EXPECT_DOUBLE_EQ(overlay->secondsLeft, 1);
  EXPECT_FALSE(ad->canShowAd());
  EXPECT_TRUE(record.entries().empty()) << "events come from the worker, not from show";

  ads.world.frame();
  EXPECT_EQ(record.entries(), (Events{"opened", "impression", "paid 12000 USD"}));
  // With the frame above this makes 59 frames, just short of the one second countdown at 60 frames
  // a second. Two more pass it, and a further frame is run to deliver the closed event.
  ads.world.frames(58);
  EXPECT_TRUE(ads.network().overlayOpen());
  ads.world.frames(2);
  EXPECT_FALSE(ads.network().overlayOpen());
  ads.world.frame();
  EXPECT_EQ(record.entries(), (Events{"opened", "impression", "paid 12000 USD", "closed"}));
  EXPECT_FALSE(ad->canShowAd()) << "an ad shows once";
}

TEST_F(FullScreenAdTest, ARewardedAdRewardsOnlyWhenWatchedToItsEnd) {
  for (bool watched : {true, false}) {
    record.clear();
    auto ad = ads.rewarded();
    ASSERT_TRUE(ad);
    test::recordEvents(*ad, record);
    ad->show([this](const ads::Reward& reward) {
      // The cast drops any decimals, so the entry reads "reward coins 10".
      record.add("reward " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
    });
    ads.world.frame();
    // Together with the frame above this is 62 frames, past the countdown of 60. The other branch
    // closes the ad while time is still left, which earns no reward.
    if (watched) ads.world.frames(61);
    else ads.network().closeFullScreenAd();
    ads.world.frame();
    const Events closing = watched ? Events{"reward coins 10", "closed"} : Events{"closed"};
    Events expected{"opened", "impression", "paid 25000 USD"};
    expected.insert(expected.end(), closing.begin(), closing.end());
    EXPECT_EQ(record.entries(), expected) << (watched ? "watched" : "closed early");
  }
}

TEST_F(FullScreenAdTest, ShowingWhatCannotShowFailsToOpenWithTheReason) {
  // Both ads are loaded before either is shown, so the refusals come from showing alone.
  auto first = ads.interstitial();
  auto second = ads.appOpen();
  ASSERT_TRUE(first && second);
  test::recordEvents(*first, record);
  test::recordEvents(*second, record);
  first->show();
  EXPECT_FALSE(second->canShowAd()) << "another ad is open";
  second->show();
  // The first ad is both on screen and used up; the reason given is that it has already been
  // shown, not that an ad is open.
  first->show();
  ads.world.frame();
  EXPECT_EQ(record.entries(),
            (Events{"opened", "impression", "paid 12000 USD", "failed: Another full screen ad is already showing.",
                    "failed: The ad has already been shown."}));
  ads.world.frames(62);
  // Being refused did not use up the second ad. The first one stays refused for good, even with
  // the screen free.
  EXPECT_TRUE(second->canShowAd()) << "free again once the first has closed";
  record.clear();
  first->show();
  ads.world.frame();
  EXPECT_EQ(record.entries(), (Events{"failed: The ad has already been shown."}));
  EXPECT_FALSE(ads.network().overlayOpen());
}

TEST_F(FullScreenAdTest, DestroyingAShowingAdTakesItAwayWithoutAClosedEvent) {
  auto ad = ads.interstitial();
  ASSERT_TRUE(ad);
  test::recordEvents(*ad, record);
  ad->show();
  ads.world.frame();
  ad->destroy();
  EXPECT_FALSE(ads.network().overlayOpen());
  // Two seconds, twice the countdown, so a close that was still scheduled would have been recorded
  // by now.
  ads.world.frames(120);
  EXPECT_EQ(record.entries(), (Events{"opened", "impression", "paid 12000 USD"}));

  // Destroyed before the worker told of the opening: nothing more is told at all.
  auto next = ads.interstitial();
  ASSERT_TRUE(next);
  test::recordEvents(*next, record);
  record.clear();
  next->show();
  next->destroy();
  // Showing a destroyed ad is silent: it does not even report a failure, unlike showing one that
  // was already shown.
  next->show();
  EXPECT_FALSE(next->canShowAd());
  ads.world.frames(120);
  // gtest evaluates the streamed text only when the check fails, so front is not called on an
  // empty list.
  EXPECT_TRUE(record.entries().empty()) << record.entries().front();
}

TEST_F(FullScreenAdTest, DestroyingAnAdLetsGoOfItsSubscribers) {
  auto ad = ads.rewarded();
  ASSERT_TRUE(ad);
  const std::weak_ptr<ads::RewardedAd> watched = ad;
  // The subscriber owns the ad that owns the subscriber, a cycle that would keep both alive. Only
  // because destroy drops the subscribers can the reset below free the ad.
  ad->onAdFullScreenContentClosed.subscribe([ad] { ad->destroy(); });  // holds its own ad
  ad->destroy();
  ad.reset();
  EXPECT_TRUE(watched.expired());
}

TEST_F(FullScreenAdTest, AClickOnTheOpenAdIsReported) {
  auto ad = ads.appOpen();
  ASSERT_TRUE(ad);
  test::recordEvents(*ad, record);
  ad->show();
  // Works before any frame because show has already opened the overlay; the click is still
  // reported after the opening events.
  ads.network().clickFullScreenAd();
  ads.world.frame();
  EXPECT_EQ(record.entries(), (Events{"opened", "impression", "paid 8000 USD", "clicked"}));
}

TEST(FullScreenAdHandles, StaySafeToCallAfterTheirNetworkHasGone) {
  // The handles are declared outside the block so that they survive the world made inside it.
  std::shared_ptr<ads::InterstitialAd> interstitial;
  std::shared_ptr<ads::RewardedAd> rewarded;
  std::shared_ptr<ads::BannerView> banner;
  {
    test::AdWorld ads;
    interstitial = ads.interstitial();
    rewarded = ads.rewarded();
    banner = ads::sdk().createBannerView("unit", ads::AdSize::banner(), ads::AdPosition::Top);
    ASSERT_TRUE(interstitial && rewarded);
    interstitial->show();  // showing while the engine goes
  }
  EXPECT_FALSE(interstitial->canShowAd());
  EXPECT_FALSE(rewarded->canShowAd());
  // From here on each call must simply return: there is no network left to show, load or report
  // anything.
  interstitial->show();
  rewarded->show([](const ads::Reward&) {});
  // The description is still available from the ad itself after its network has gone.
  EXPECT_NE(rewarded->responseInfo().find("rewarded"), std::string::npos);
  interstitial->destroy();
  rewarded->destroy();
  banner->loadAd({});
  banner->destroy();
}

}  // namespace
}  // namespace bh
