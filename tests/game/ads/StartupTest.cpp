// The start-up screen: the play button's wait with its app-open attempts, the app-open ad, and the
// consent flow, in the game's own Startup scene on the simulated network.
#include <gtest/gtest.h>

#include <algorithm>

#include "AdsFixture.h"
#include "ads/AppOpenAdController.h"
#include "ads/LoadingScreen.h"
#include "ads/UmpManager.h"
#include "platform/core/GameObject.h"

namespace bh::ads {
namespace {

using test::Lines;

// Every test starts with SDK initialisation 60 s away, so a change of scene within a test comes
// from the play button. `screen` is null until loadStartup has found it, so press() has to come
// after loadStartup.
class StartupTest : public test::AdsFixture {
protected:
  void SetUp() override {
    // The initialiser's own load of the game screen would end every wait early.
    setInitLatency(60);
  }
  void loadStartup() {
    ASSERT_TRUE(world.scenes().loadNow("Startup"));
    screen = GameObject::find("LoadingScreen")->getComponent<LoadingScreen>();
    ASSERT_NE(screen, nullptr);
  }
  void press() { screen->loadGame(); }
  // Compares whole lines, so a longer message that merely contains the text is not counted.
  long count(const std::string& line) const {
    const Lines all = lines();
    return std::count(all.begin(), all.end(), line);
  }

  LoadingScreen* screen = nullptr;
};

TEST_F(StartupTest, ThePlayButtonSwapsForTheLoadingTextAndTheGameLoadsTwoSecondsLater) {
  loadStartup();
  frames(1);
  EXPECT_FALSE(GameObject::find("LoadingText"));
  press();
  EXPECT_FALSE(GameObject::find("PlayButton"));
  EXPECT_TRUE(GameObject::find("LoadingText"));
  // At 60 frames a second the 2 s wait is 120 frames: after 119 the start-up scene must still be
  // there, and after 121 the game must have replaced it.
  frames(119);
  EXPECT_EQ(sceneName(), "Startup");
  frames(2);
  EXPECT_EQ(sceneName(), "Game");
}

TEST_F(StartupTest, TwoPressesStartOneWaitAndOneLoad) {
  loadStartup();
  frames(1);
  press();
  frames(30);
  press();
  // This ends 150 frames after the first press, past its wait of about 120. A wait restarted or
  // doubled by the second press would show in the interstitial counts below, since each load of
  // the game asks for one.
  frames(120);
  EXPECT_EQ(sceneName(), "Game");
  // Each load of the game screen makes a new ad service, which asks for an interstitial.
  EXPECT_EQ(count("Loading the interstitial ad."), 1);
  EXPECT_EQ(counts().interstitialRequests, 1);
}

TEST_F(StartupTest, WithoutAnAppOpenAdEveryFrameOfTheWaitTriesAndTheGameStillLoads) {
  setFill(ads::AdFormat::AppOpen, 0);
  loadStartup();
  frames(1);
  EXPECT_EQ(errors(), (Lines{"app open ad failed to load an ad with error : No fill."}));
  // Drops the failed load's messages, so that the counts and the first two lines below come from
  // the wait alone.
  clearLines();
  press();
  frames(10);
  EXPECT_EQ(count("Showing Ad"), 10);
  EXPECT_EQ(count("App open ad is not ready yet."), 10);
  // The order matters: the attempt reports its failure before the wait logs "Showing Ad", so that
  // line marks a try, not a success.
  const Lines first = lines();
  EXPECT_EQ(first[0], "App open ad is not ready yet.");
  EXPECT_EQ(first[1], "Showing Ad");
  frames(112);
  EXPECT_EQ(sceneName(), "Game");
}

TEST_F(StartupTest, OnceTheAppOpenAdIsShownTheAttemptsStopAndTheLoadTakesItAway) {
  setLatency(0.3f);
  loadStartup();
  press();
  // The ad arrives after 0.3 s, about 18 frames, and this stops at half the wait, with the ad open
  // and the game not yet loaded.
  frames(60);
  EXPECT_TRUE(fullScreenAdOpen());
  const long attempts = count("Showing Ad");
  EXPECT_GE(attempts, 17);  // every frame until the ad had loaded
  EXPECT_EQ(count("Showing app open ad."), 1);
  // Every try but the last finds no ad; the last one shows it and ends the attempts.
  EXPECT_EQ(count("App open ad is not ready yet."), attempts - 1);
  EXPECT_TRUE(logged("App open ad full screen content opened."));
  // Frame 110 of the wait: the count of tries must stand still while the ad is open. The 15 frames
  // after it pass frame 120, where the load closes the ad.
  frames(50);
  EXPECT_EQ(count("Showing Ad"), attempts);
  frames(15);
  EXPECT_EQ(sceneName(), "Game");
  EXPECT_FALSE(fullScreenAdOpen());
  EXPECT_EQ(counts().appOpenRequests, 1);
}

TEST_F(StartupTest, AnAppOpenAdClosedByThePlayerIsDestroyedButStillCountsAsAvailable) {
  loadStartup();
  frames(2);
  AppOpenAdController& controller = *AppOpenAdController::ins;
  ASSERT_TRUE(controller.IsAdAvailable());
  controller.ShowAppOpenAd();
  EXPECT_TRUE(controller.isAdShown());
  closeFullScreenAd();
  frames(2);
  EXPECT_TRUE(logged("App open ad full screen content closed."));
  // IsAdAvailable stays true after the close although the next show is refused, so it does not
  // tell whether an ad can be shown. The close asks for no replacement either: the request count
  // stays at 1.
  EXPECT_TRUE(controller.IsAdAvailable());
  clearLines();
  controller.ShowAppOpenAd();
  EXPECT_EQ(errors(), (Lines{"App open ad is not ready yet."}));
  frames(2);
  EXPECT_FALSE(fullScreenAdOpen());
  EXPECT_EQ(counts().appOpenRequests, 1);
}

struct ConsentCase {
  ConsentStatus status;
  bool shown;
};

// Takes WithParamInterface and not TestWithParam, because the fixture already brings in
// testing::Test and a second copy of that base would be ambiguous.
class ConsentTest : public StartupTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTest, TheFormIsLoadedWhenAvailableAndShownOnlyWhenConsentIsRequired) {
  setConsentStatus(GetParam().status);
  loadStartup();
  frames(3);
  // Checked for all three statuses: the form is loaded and held even where it is not shown.
  EXPECT_TRUE(GameObject::find("Ads")->getComponent<UmpManager>()->holdsConsentForm());
  EXPECT_EQ(consentFormOpen(), GetParam().shown);
  EXPECT_TRUE(errors().empty());
  if (!GetParam().shown) return;
  answerConsent(true);
  frames(2);
  EXPECT_FALSE(consentFormOpen());
  EXPECT_EQ(consentStatus(), ConsentStatus::Obtained);
  EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Statuses, ConsentTest,
                         ::testing::Values(ConsentCase{ConsentStatus::NotRequired, false},
                                           ConsentCase{ConsentStatus::Required, true},
                                           ConsentCase{ConsentStatus::Obtained, false}),
                         [](const ::testing::TestParamInfo<ConsentCase>& param) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, hence the status as a number after a word.
                           return "Status" + std::to_string(static_cast<int>(param.param.status));
                         });

TEST_F(StartupTest, AConsentInformationErrorEndsTheFlowBeforeTheFormIsAskedFor) {
  setConsentInfoError("Consent server unreachable");
  // With consent required the form would otherwise open, so the zero counts below are due to the
  // error alone.
  setConsentStatus(ConsentStatus::Required);
  loadStartup();
  frames(3);
  EXPECT_EQ(errors(), (Lines{"Consent server unreachable"}));
  EXPECT_EQ(counts().formAvailabilityQueries, 0);
  EXPECT_EQ(counts().consentFormLoads, 0);
  EXPECT_FALSE(consentFormOpen());
}

TEST_F(StartupTest, WithoutAFormNothingIsLoaded) {
  setConsentFormAvailable(false);
  setConsentStatus(ConsentStatus::Required);
  loadStartup();
  frames(3);
  // The one query is answered with no, and that answer stops the flow before a load.
  EXPECT_EQ(counts().formAvailabilityQueries, 1);
  EXPECT_EQ(counts().consentFormLoads, 0);
  EXPECT_FALSE(GameObject::find("Ads")->getComponent<UmpManager>()->holdsConsentForm());
}

}  // namespace
}  // namespace bh::ads
