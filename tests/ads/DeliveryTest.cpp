// When and where the network answers: on its worker in network time, in both delivery modes, with
// the fill and failures of its settings, and back to the main thread through its executor.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AdFixture.h"
#include "platform/core/Object.h"

namespace bh {
namespace {

using ads::AdFormat;
using test::AdWorld;
using test::Answer;

TEST(AdDelivery, EveryCallbackArrivesOnTheWorkerNeverOnTheMainThread) {
  test::Record record;
  // The world is declared after the record its callbacks write to, so it is destroyed first.
  // Closing after 0 seconds lets the whole life of the ad fit into a few frames.
  AdWorld ads(test::adOptions([](ads::AdSystemOptions& options) { options.settings.adCloseSeconds = 0; }));
  ads::sdk().initialize([&record](const ads::InitializationStatus&) { record.add("initialized"); });
  ads::sdk().loadRewarded("unit", {}, [&record](std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError>) {
    record.add("loaded");
    // Subscribing comes before show, so that none of the ad's events can be missed.
    test::recordEvents(*ad, record);
    // Calling back into the SDK from its own callback is what the game does.
    ad->show([&record](const ads::Reward& reward) { record.add("reward " + reward.type); });
  });
  ads::consent().requestConsentInfoUpdate({}, [&record](std::optional<ads::FormError>) { record.add("consent"); });
  ads.world.frames(3);
  // The consent answer was already waiting when the loaded callback called show, so the ad's
  // events come after it. The reward is told before the close.
  EXPECT_EQ(record.entries(), (std::vector<std::string>{"initialized", "loaded", "consent", "opened", "impression",
                                                        "paid 25000 USD", "reward coins", "closed"}));
  EXPECT_TRUE(record.onMainThread().empty());
}

TEST(AdDelivery, AnAnswerArrivesInTheFirstFrameItsLatencyHasPassed) {
  AdWorld ads(test::adOptions([](ads::AdSystemOptions& options) {
    options.settings.initLatencySeconds = 0.5;
    options.settings.loadLatencySeconds = 0.3;
  }));
  std::atomic<bool> initialized = false;
  auto loaded = std::make_shared<Answer<ads::InterstitialAd>>();
  ads::sdk().initialize([&initialized](const ads::InitializationStatus& status) {
    EXPECT_EQ(status.adapters.at("SimulatedNetwork"), "Ready");
    initialized = true;
  });
  // Moves the load request to about 0.1 seconds, so its answer is due near 0.4, ahead of the
  // initialization asked for earlier but due at 0.5. Each latency counts from its own request.
  ads.world.frames(6);
  const double asked = ads.world.engine().clock().unscaledTime;
  ads::sdk().loadInterstitial("unit", {}, test::answerInto(loaded));
  while (ads.world.engine().clock().frameCount < 60) {
    ads.world.frame();
    const double now = ads.world.engine().clock().unscaledTime;
    // Comparing for equality in every frame checks both sides: an answer must be absent before its
    // time and present in the first frame that reaches it.
    EXPECT_EQ(initialized.load(), now >= 0.5) << "at " << now;
    EXPECT_EQ(loaded->answered, now >= asked + 0.3) << "at " << now;
  }
  EXPECT_TRUE(loaded->ad);
}

TEST(AdDelivery, GameTimeScaleDoesNotSlowTheNetwork) {
  AdWorld ads(test::adOptions([](ads::AdSystemOptions& options) { options.settings.loadLatencySeconds = 0.25; }));
  Time::setTimeScale(0);
  auto loaded = std::make_shared<Answer<ads::AppOpenAd>>();
  ads::sdk().loadAppOpen("unit", {}, test::answerInto(loaded));
  // Sixteen frames last about 0.27 seconds, just over the latency of 0.25, while scaled game time
  // stands still.
  ads.world.frames(16);
  Time::setTimeScale(1);
  EXPECT_TRUE(loaded->answered) << "network time is the unscaled clock";
}

TEST(AdDelivery, LoadsFailWithTheForcedErrorOrNoFillAndFillWithADescribedAd) {
  AdWorld ads(test::adOptions([](ads::AdSystemOptions& options) {
    options.settings.fill[AdFormat::Interstitial] = 0;
    // The forced error is paired with a fill of 1 to show that the error wins over the fill rate.
    options.settings.loadError[AdFormat::Rewarded] = "Network unreachable.";
    options.settings.fill[AdFormat::Rewarded] = 1;
  }));
  auto interstitial = std::make_shared<Answer<ads::InterstitialAd>>();
  auto rewarded = std::make_shared<Answer<ads::RewardedAd>>();
  auto appOpen = std::make_shared<Answer<ads::AppOpenAd>>();
  ads::sdk().loadInterstitial("unit-i", {}, test::answerInto(interstitial));
  ads::sdk().loadRewarded("unit-r", {}, test::answerInto(rewarded));
  ads::sdk().loadAppOpen("unit-a", {}, test::answerInto(appOpen));
  ads.world.frame();

  EXPECT_FALSE(interstitial->ad);
  ASSERT_TRUE(interstitial->error);
  // An unfilled load is told apart by code 3 and its own text; a forced error carries the
  // configured text instead.
  EXPECT_EQ(interstitial->error->code, 3);
  EXPECT_EQ(interstitial->error->text(), "No fill.");
  EXPECT_FALSE(rewarded->ad);
  ASSERT_TRUE(rewarded->error);
  EXPECT_EQ(rewarded->error->text(), "Network unreachable.");
  ASSERT_TRUE(appOpen->ad);
  EXPECT_FALSE(appOpen->error);
  const std::string response = appOpen->ad->responseInfo();
  for (const char* part : {"Brimhollow test ad network", "appOpen", "unit-a", "response id"})
    EXPECT_NE(response.find(part), std::string::npos) << response;
  // Requests are counted per format whether they fill or fail.
  EXPECT_EQ(ads.network().requests(AdFormat::Interstitial), 1);
  EXPECT_EQ(ads.network().requests(AdFormat::Rewarded), 1);
  EXPECT_EQ(ads.network().requests(AdFormat::AppOpen), 1);
}

TEST(AdDelivery, APartialFillRateFillsSomeLoadsAndNewSettingsApplyToLaterRequests) {
  AdWorld ads(
      test::adOptions([](ads::AdSystemOptions& options) { options.settings.fill[AdFormat::Interstitial] = 0.5; }));
  // Atomic because the callbacks count on the worker while the main thread reads.
  std::atomic<int> filled = 0, empty = 0;
  for (int i = 0; i < 200; ++i)
    ads::sdk().loadInterstitial("unit", {}, [&](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError>) {
      ++(ad ? filled : empty);
    });
  ads::NetworkSettings never = ads.network().settings();
  never.fill[AdFormat::Interstitial] = 0;
  // Changed before any frame has delivered the 200 loads. They must still fill at the rate of 0.5
  // in force when they were asked for; only the load after this line gets the new rate of 0.
  ads.network().setSettings(never);
  auto after = std::make_shared<Answer<ads::InterstitialAd>>();
  ads::sdk().loadInterstitial("unit", {}, test::answerInto(after));
  ads.world.frame();
  EXPECT_EQ(filled + empty, 200);
  // Half of 200 is 100 with a standard deviation of about 7, so a bound of 50 lies some seven
  // deviations away and chance will practically never break it.
  EXPECT_GT(filled, 50);
  EXPECT_GT(empty, 50);
  EXPECT_TRUE(after->error);
}

TEST(AdDelivery, TheExecutorRunsItsActionOnTheMainThreadInAFrame) {
  test::Record record;
  AdWorld ads;
  ads::sdk().initialize([&record](const ads::InitializationStatus&) {
    // Posted from the worker's callback. The second frame below gives the posted action one to run
    // in, as the first is spent delivering the callback.
    ads::sdk().runOnMainThread([&record] { record.add(Engine::current().inFrame() ? "in a frame" : "outside"); });
  });
  ads.world.frame();
  ads.world.frame();
  EXPECT_EQ(record.entries(), (std::vector<std::string>{"in a frame"}));
  EXPECT_EQ(record.onMainThread().size(), 1u);
}

TEST(AdDelivery, ACallbackThatThrowsIsLoggedAndTheNextStillArrives) {
  AdWorld ads;
  std::atomic<bool> second = false;
  // Both requests are made before the frame, so the throwing callback runs ahead of the other one;
  // the exception must not end the worker or drop what is queued behind it.
  ads::sdk().initialize([](const ads::InitializationStatus&) { throw std::runtime_error("broken handler"); });
  ads::sdk().initialize([&second](const ads::InitializationStatus&) { second = true; });
  ads.world.frame();
  EXPECT_TRUE(second);
  EXPECT_TRUE(ads.world.log().contains("Exception in an ad network callback: broken handler"));
}

TEST(AdDelivery, TheSdkIsMissingWithoutANetworkAndPendingAnswersGoWithIt) {
  std::atomic<bool> answered = false;
  {
    // Ten seconds of latency keep the answer pending when the world is destroyed. The flag lives
    // outside the block, so it can still be checked afterwards.
    AdWorld ads(test::adOptions([](ads::AdSystemOptions& options) { options.settings.initLatencySeconds = 10; }));
    ads::sdk().initialize([&answered](const ads::InitializationStatus&) { answered = true; });
    ads.world.frame();
  }
  EXPECT_FALSE(answered);
  EXPECT_THROW(ads::sdk(), MissingObject);
  EXPECT_THROW(ads::consent(), MissingObject);
}

// Concurrent delivery, as the window runs it: answers arrive while the main thread goes on, and
// waitUntilDelivered is the test's way to wait for them.
TEST(AdDelivery, ConcurrentModeDeliversWithoutAFrame) {
  AdWorld ads(test::adOptions([](ads::AdSystemOptions& options) { options.delivery = ads::DeliveryMode::Concurrent; }));
  auto loaded = std::make_shared<Answer<ads::InterstitialAd>>();
  // No frame is run in this test, so the answer can only come from the worker running by itself.
  ads::sdk().loadInterstitial("unit", {}, test::answerInto(loaded));
  ads.network().waitUntilDelivered();
  EXPECT_TRUE(loaded->ad);
}

// The main thread keeps asking and showing while the worker loads, shows and closes: the SDK's own
// locking is what keeps this sound (ThreadSanitizer runs this test).
TEST(AdDelivery, TheMainThreadAndTheWorkerUseHandlesAtOnce) {
  // Guards held, which the worker replaces with each loaded ad and the main thread reads.
  std::mutex mutex;
  std::shared_ptr<ads::InterstitialAd> held;
  std::atomic<int> closes = 0, failures = 0;
  std::function<void()> load;
  // Last, so its worker stops before what the callbacks use goes.
  AdWorld ads(test::adOptions([](ads::AdSystemOptions& options) {
    options.delivery = ads::DeliveryMode::Concurrent;
    options.settings.adCloseSeconds = 0;
  }));
  // Held in a std::function captured by reference so that the close callback can call it again.
  // Each close starts the next load, which makes an endless chain with one ad at a time.
  load = [&] {
    ads::sdk().loadInterstitial("unit", {}, [&](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError>) {
      // Both subscriptions are made before the ad is put in held; from then on the main thread may
      // show it at any moment.
      ad->onAdFullScreenContentClosed.subscribe([&] {
        ++closes;
        load();
      });
      ad->onAdFullScreenContentFailed.subscribe([&](const ads::AdError&) { ++failures; });
      {
        // The lock covers only the assignment and is released before show, so the SDK is never
        // entered with the test's mutex held.
        std::lock_guard lock(mutex);
        held = ad;
      }
      ad->show();
    });
  };
  load();
  constexpr int cycles = 40;
  for (int cycle = 0; cycle < cycles; ++cycle) {
    ads.world.frame();
    for (int poke = 0; poke < 50; ++poke) {
      std::shared_ptr<ads::InterstitialAd> ad;
      {
        std::lock_guard lock(mutex);
        // The copy keeps the ad alive for this round even if the worker replaces held meanwhile.
        ad = held;
      }
      // The answer of canShowAd may be out of date by the time show runs, since the worker shows
      // the same ad. The loser of that race gets a failed event, and the unconditional show after
      // it provokes more of them.
      if (ad && ad->canShowAd()) ad->show();
      if (ad) ad->show();
    }
    ads.network().waitUntilDelivered();
  }
  // Waiting at the end of each cycle lets the chain move on by about one close per cycle; one
  // close of slack is allowed, so 39 are enough for 40 cycles.
  EXPECT_GE(closes, cycles - 1);
  EXPECT_GT(failures, 0) << "the main thread's second show of each ad fails to open";
}

}  // namespace
}  // namespace bh
