// Banner views: hidden until a load fills them, one strip per view however often it loads, gone
// when destroyed or dropped; and where each position puts its strip.
#include <gtest/gtest.h>

#include "AdFixture.h"
#include "platform/ads/OverlayLayout.h"

namespace bh {
namespace {

using ads::AdFormat;
using ads::AdPosition;

TEST(Banners, ALoadPutsTheBannerOnScreenUntilItsViewIsDestroyed) {
  test::AdWorld ads;
  auto view = ads::sdk().createBannerView("unit", ads::AdSize::banner(), AdPosition::BottomLeft);
  ads.world.frame();
  EXPECT_TRUE(ads.network().shownBanners().empty()) << "a view shows nothing before its load";
  view->loadAd({});
  ads.world.frame();
  auto shown = ads.network().shownBanners();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].position, AdPosition::BottomLeft);
  EXPECT_EQ(shown[0].size.width, 320);
  EXPECT_EQ(shown[0].size.height, 50);

  // The strip count stays at one while the request count rises to two, so a reload is a real
  // request that reuses the view's strip.
  view->loadAd({});
  ads.world.frame();
  EXPECT_EQ(ads.network().shownBanners().size(), 1u) << "a reload fills the same view";
  EXPECT_EQ(ads.network().requests(AdFormat::Banner), 2);

  // The settings are edited as a copy and take effect through setSettings; a fill of 0 makes the
  // next load fail.
  ads::NetworkSettings empty = ads.network().settings();
  empty.fill[AdFormat::Banner] = 0;
  ads.network().setSettings(empty);
  view->loadAd({});
  ads.world.frame();
  EXPECT_EQ(ads.network().shownBanners().size(), 1u) << "a failed load leaves what was shown";

  // The count of 3 is the first load, the reload and the failed load; the loadAd after destroy
  // adds none.
  view->destroy();
  view->loadAd({});
  ads.world.frame();
  EXPECT_TRUE(ads.network().shownBanners().empty());
  EXPECT_EQ(ads.network().requests(AdFormat::Banner), 3) << "a destroyed view loads nothing";
}

TEST(Banners, AViewDestroyedWhileItsLoadIsUnderwayNeverShows) {
  // With 0.2 seconds of latency, one frame leaves both loads pending; the 30 frames after that
  // last about half a second, so an answer that still counted would show.
  test::AdWorld ads(test::adOptions([](ads::AdSystemOptions& options) { options.settings.loadLatencySeconds = 0.2; }));
  auto view = ads::sdk().createBannerView("unit", ads::AdSize::banner(), AdPosition::Top);
  auto dropped = ads::sdk().createBannerView("unit", ads::AdSize::banner(), AdPosition::Bottom);
  view->loadAd({});
  dropped->loadAd({});
  ads.world.frame();
  view->destroy();
  // Letting go of the last handle must cancel the pending load just as destroy does for the other
  // view.
  dropped.reset();
  ads.world.frames(30);
  EXPECT_TRUE(ads.network().shownBanners().empty());
}

TEST(Banners, APositionPlacesTheStripScaledToTheScreensShortSide) {
  // 1080 pixels across 360 dp: 3 pixels per dp, so the standard banner is 960 x 150.
  const float width = 1080, height = 1920;
  // The expected top left corner of the strip, with y growing downwards. Centred x is (1080 - 960)
  // / 2 = 60, right x is 1080 - 960 = 120, bottom y is 1920 - 150 = 1770 and middle y is (1920 -
  // 150) / 2 = 885.
  struct Case {
    AdPosition position;
    float x, y;
  };
  for (const Case& place :
       {Case{AdPosition::Top, 60, 0}, Case{AdPosition::Bottom, 60, 1770}, Case{AdPosition::TopLeft, 0, 0},
        Case{AdPosition::TopRight, 120, 0}, Case{AdPosition::BottomLeft, 0, 1770},
        Case{AdPosition::BottomRight, 120, 1770}, Case{AdPosition::Center, 60, 885}}) {
    const gui::Rect strip = ads::bannerRect(place.position, ads::AdSize::banner(), width, height);
    EXPECT_FLOAT_EQ(strip.x, place.x) << static_cast<int>(place.position);
    EXPECT_FLOAT_EQ(strip.y, place.y) << static_cast<int>(place.position);
    EXPECT_FLOAT_EQ(strip.width, 960);
    EXPECT_FLOAT_EQ(strip.height, 150);
  }
  // Held sideways the phone keeps its scale: 720 pixels across its 360 dp short side.
  const gui::Rect sideways = ads::bannerRect(AdPosition::BottomLeft, ads::AdSize::banner(), 1280, 720);
  // At 720 / 360 = 2 pixels per dp the 320 x 50 banner becomes 640 x 100, and its top is at 720 -
  // 100 = 620.
  EXPECT_FLOAT_EQ(sideways.width, 640);
  EXPECT_FLOAT_EQ(sideways.height, 100);
  EXPECT_FLOAT_EQ(sideways.y, 620);
}

}  // namespace
}  // namespace bh
