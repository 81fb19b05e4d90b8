/*
 * Turns the simulated network's state and the test world's log into plain values that ad tests can
 * compare. Most helpers only read, and each call asks the network or log afresh, so a result
 * describes the moment of the call. One helper drives the world instead, running frames until an
 * ad has closed.
 */
#include "AdsFixture.h"

#include <algorithm>

namespace bh::test {

bool AdsFixture::logged(const std::string& line) const {
  const Lines all = lines();
  return std::find(all.begin(), all.end(), line) != all.end();
}

std::string AdsFixture::joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

AdsFixture::Counts AdsFixture::counts() const {
  const ads::SimulatedNetwork& ads = network();
  // The values fill Counts by position. All are ints, so a changed order here or in the struct
  // would still compile.
  return {ads.requests(ads::AdFormat::Interstitial),
          ads.requests(ads::AdFormat::Rewarded),
          ads.requests(ads::AdFormat::AppOpen),
          ads.requests(ads::AdFormat::Banner),
          ads.bannerViewsMade(),
          ads.formAvailabilityQueries(),
          ads.consentFormLoads()};
}

bool AdsFixture::fullScreenAdOpen() const {
  const auto overlay = network().overlay();
  // Consent forms use the same overlay, so its kind has to be checked as well.
  return overlay && overlay->kind == ads::Overlay::Kind::Ad;
}

bool AdsFixture::consentFormOpen() const {
  const auto overlay = network().overlay();
  return overlay && overlay->kind == ads::Overlay::Kind::ConsentForm;
}

std::vector<ads::AdPosition> AdsFixture::bannerPositions() const {
  std::vector<ads::AdPosition> positions;
  for (const ads::ShownBanner& banner : network().shownBanners()) positions.push_back(banner.position);
  return positions;
}

void AdsFixture::runUntilFullScreenAdCloses() {
  // One second of slack; a countdown of 5 seconds allows 6 * 60 = 360 frames.
  const double limit = network().settings().adCloseSeconds + 1;
  for (int frame = 0; frame < limit * 60 && fullScreenAdOpen(); ++frame) world.frame();
  ASSERT_FALSE(fullScreenAdOpen());
}

// The -1 stands for a missing entry.
std::int32_t AdsFixture::savedAdsCounter() const { return data.savedInt("AdsCounter", -1); }

}  // namespace bh::test
