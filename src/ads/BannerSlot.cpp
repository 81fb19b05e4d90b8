/*
 * Keeps at most one banner view, replaced by create and reused by load.
 */
#include "ads/BannerSlot.h"

#include "ads/AdUnits.h"
#include "platform/core/Log.h"

namespace bh::ads {

void BannerSlot::create(AdSdk& sdk, AdPosition position) {
  log::info("Creating banner view");
  if (view_) destroy();
  view_ = sdk.createBannerView(units::banner, AdSize::banner(), position);
}

void BannerSlot::load(AdSdk& sdk, AdPosition position) {
  if (!view_) create(sdk, position);
  // The SDK may have returned no view, in which case there is nothing to load into.
  if (!view_) return;
  const AdRequest request;
  log::info("Loading banner ad.");
  view_->loadAd(request);
}

void BannerSlot::destroy() {
  if (!view_) return;
  view_->destroy();
  view_ = nullptr;
}

}  // namespace bh::ads
