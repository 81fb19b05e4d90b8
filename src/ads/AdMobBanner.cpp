/*
 * Ties a banner slot to the life of its object: Awake fetches the SDK and loads, OnDestroy
 * destroys the view, and the calls between pass on the current adPosition.
 */
#include "ads/AdMobBanner.h"

#include "platform/ads/Ads.h"
#include "platform/assets/FieldCodec.h"

namespace bh::ads {

void AdMobBanner::Awake() {
  sdk_ = &ads::sdk();
  LoadBanner();
}

void AdMobBanner::OnDestroy() { destroyBanner(); }

void AdMobBanner::CreateBannerView() {
  if (sdk_) _bannerView.create(*sdk_, adPosition);
}

void AdMobBanner::LoadBanner() {
  if (sdk_) _bannerView.load(*sdk_, adPosition);
}

void AdMobBanner::destroyBanner() { _bannerView.destroy(); }

BH_COMPONENT(AdMobBanner)

}  // namespace bh::ads
