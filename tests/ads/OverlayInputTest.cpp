// Taps on the overlay: they answer the ad or the form, never the game underneath, and the close
// button takes them only once its countdown has run out.
#include <gtest/gtest.h>

#include "AdFixture.h"
#include "platform/ads/OverlayLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bh {
namespace {

using ads::OverlayTarget;

// Floats because the layout rectangles are computed in floats. The fixture sets the screen from
// these same two numbers, so the rectangles asked for here are the ones a tap has to hit.
constexpr float width = 1080, height = 1920;

// The centre of a GUI rectangle as a screen point (origin bottom-left), where a tap lands on it.
Vector2 centreOf(const gui::Rect& rect) { return {rect.x + rect.width / 2, height - (rect.y + rect.height / 2)}; }

class OverlayInputTest : public ::testing::Test {
protected:
  // The members declared below are built before this body runs, so the ad world already exists
  // when the canvas and button are created.
  OverlayInputTest() {
    Screen::setSize(static_cast<int>(width), static_cast<int>(height));
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<ui::Canvas>();
    // A button over the whole screen: whatever reaches the game reaches it.
    GameObject& object = GameObject::create("Play", &canvas.transform());
    auto& layout = object.addComponent<ui::RectTransform>();
    layout.anchorMin = {0, 0};
    layout.anchorMax = {1, 1};
    object.addComponent<ui::Image>();
    // The counter is declared before the ad world and so destroyed after it; the captured pointer
    // stays good for as long as the world can call back.
    object.addComponent<ui::Button>().onClick.add([this] { ++gameClicks; });
  }

  void tap(Vector2 at) {
    ads.world.input().tap(at);
    // The frames let the tap be handled before the caller checks. They also move the ad's
    // countdown on, so a test has to count them in.
    ads.world.frames(3);
  }

  test::Record record;
  int gameClicks = 0;
  // Ads wait for their close button, which opens after one second.
  test::AdWorld ads{test::adOptions([](ads::AdSystemOptions& options) {
    options.settings.adCloseSeconds = 1;
    // With ads left open, only a tap on the close button can explain an overlay that has gone.
    options.adsCloseThemselves = false;
  })};
  const ads::FullScreenAdLayout adLayout = ads::fullScreenAdLayout(width, height);
  const ads::ConsentFormLayout formLayout = ads::consentFormLayout(width, height);
};

TEST_F(OverlayInputTest, TapsOnAnOpenAdReachTheAdNotTheGame) {
  tap(centreOf(adLayout.card));
  // Without this first hit, a count that stays at 1 later could just mean that the taps miss the
  // button altogether.
  ASSERT_EQ(gameClicks, 1) << "the button takes taps while no ad is open";
  auto ad = ads.interstitial();
  ASSERT_TRUE(ad);
  test::recordEvents(*ad, record);
  ad->show();
  tap(centreOf(adLayout.card));
  tap({5, 5});  // the veil, off the card
  EXPECT_EQ(gameClicks, 1);
  // Two taps were made but the list holds one "clicked": the card counts as a click and the veil
  // swallows its tap silently.
  EXPECT_EQ(record.entries(), (std::vector<std::string>{"opened", "impression", "paid 12000 USD", "clicked"}));

  // Only the few frames of the two taps have passed since the ad opened, well short of the second
  // it asks for.
  tap(centreOf(adLayout.closeButton));
  EXPECT_TRUE(ads.network().overlayOpen()) << "the close button waits for its countdown";
  ads.world.frames(60);
  tap(centreOf(adLayout.closeButton));
  EXPECT_FALSE(ads.network().overlayOpen());
  EXPECT_EQ(record.entries().back(), "closed");
  EXPECT_EQ(gameClicks, 1);

  // The same point as the first tap, so the only difference is that the overlay has come and gone.
  tap(centreOf(adLayout.card));
  EXPECT_EQ(gameClicks, 2) << "the game has its taps back";
}

TEST_F(OverlayInputTest, APressThatLeavesTheCloseButtonDoesNotClose) {
  auto ad = ads.appOpen();
  ASSERT_TRUE(ad);
  ad->show();
  // Runs the countdown out first; otherwise the ad would stay open for that reason and the test
  // would prove nothing about the release.
  ads.world.frames(70);
  ads.world.input().press(centreOf(adLayout.closeButton));
  ads.world.input().move(centreOf(adLayout.card));
  ads.world.input().release();
  ads.world.frames(4);
  EXPECT_TRUE(ads.network().overlayOpen());
}

TEST_F(OverlayInputTest, TheFormsButtonsAnswerIt) {
  std::shared_ptr<ads::ConsentForm> form;
  // The form is asked for in two steps, information first and then the form. Each answer comes
  // through a callback, so a frame runs after each call.
  ads::consent().requestConsentInfoUpdate({}, [](std::optional<ads::FormError>) {});
  ads.world.frame();
  ads::consent().loadConsentForm(
      [&form](std::shared_ptr<ads::ConsentForm> loaded, std::optional<ads::FormError>) { form = std::move(loaded); });
  ads.world.frame();
  ASSERT_TRUE(form);
  form->show([this](std::optional<ads::FormError> error) { record.add(error ? error->text() : "dismissed"); });
  tap(centreOf(formLayout.card));
  EXPECT_TRUE(ads.network().overlayOpen()) << "the card itself is no answer";
  // Refusing is an answer like any other: the form closes without an error and the status becomes
  // Obtained.
  tap(centreOf(formLayout.refuseButton));
  EXPECT_FALSE(ads.network().overlayOpen());
  EXPECT_EQ(record.entries(), (std::vector<std::string>{"dismissed"}));
  EXPECT_EQ(ads::consent().consentStatus(), ads::ConsentStatus::Obtained);
  EXPECT_EQ(gameClicks, 0);
}

TEST(OverlayLayout, TheCloseButtonSitsTopRightOverTheVeilAndAnswersOnlyWhenEnabled) {
  const ads::FullScreenAdLayout layout = ads::fullScreenAdLayout(width, height);
  const gui::Rect close = layout.closeButton;
  EXPECT_GT(close.x, width / 2);
  EXPECT_LT(close.y, height / 4);
  // These points stay in GUI coordinates, with y down from the top, so they are not flipped as
  // centreOf does for a tap.
  const Vector2 onClose{close.x + close.width / 2, close.y + close.height / 2};
  EXPECT_EQ(ads::fullScreenAdTargetAt(onClose, true, width, height), OverlayTarget::CloseButton);
  // A disabled close button gives None rather than Card, so an early tap on it is not taken for a
  // click on the ad.
  EXPECT_EQ(ads::fullScreenAdTargetAt(onClose, false, width, height), OverlayTarget::None);
  const Vector2 onCard{layout.card.x + 10, layout.card.y + 10};
  EXPECT_EQ(ads::fullScreenAdTargetAt(onCard, true, width, height), OverlayTarget::Card);
  const gui::Rect refuse = ads::consentFormLayout(width, height).refuseButton;
  const gui::Rect consent = ads::consentFormLayout(width, height).consentButton;
  EXPECT_LE(refuse.x + refuse.width, consent.x) << "the two answers do not overlap";
}

}  // namespace
}  // namespace bh
