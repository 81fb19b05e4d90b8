/*
 * Passes handle calls on to the network while it can still be locked; after that they do nothing.
 */
#include "platform/ads/SimulatedAds.h"

namespace bh::ads {

void SimulatedBannerView::loadAd(const AdRequest&) {
  if (destroyed_) return;
  if (auto network = network_.lock()) network->loadBanner(id_);
}

void SimulatedBannerView::destroy() {
  // The exchange lets one call through, so the destructor after an explicit destroy() does nothing
  // more.
  if (destroyed_.exchange(true)) return;
  if (auto network = network_.lock()) network->removeBanner(id_);
}

void SimulatedConsentForm::show(std::function<void(std::optional<FormError> error)> onDismissed) {
  if (auto network = network_.lock()) network->showConsentForm(used_, std::move(onDismissed));
}

}  // namespace bh::ads
