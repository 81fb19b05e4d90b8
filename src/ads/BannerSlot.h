#pragma once
// The banner view a component creates, loads and destroys. Banners get no callbacks, so the slot
// is used on the main thread only.
#include <memory>

#include "platform/ads/AdSdk.h"

namespace bh::ads {

class BannerSlot {
public:
  // Logs "Creating banner view"; a view already there is destroyed first.
  void create(AdSdk& sdk, AdPosition position);
  // Creates the view when there is none, then loads a banner into it; a second load reuses the view.
  void load(AdSdk& sdk, AdPosition position);
  void destroy();
  bool held() const { return view_ != nullptr; }

private:
  std::shared_ptr<BannerView> view_;
};

}  // namespace bh::ads
