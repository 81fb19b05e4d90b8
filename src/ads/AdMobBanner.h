/*
 * Wraps one BannerSlot as a component whose position is a described field and whose steps can be
 * called by name. The SDK pointer and the slot are its private state, and creating or loading does
 * nothing until Awake has set the pointer.
 */
#pragma once
// A banner of its own at the position set on its object, loaded when the object is made.
#include "ads/BannerSlot.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::ads {

class AdMobBanner final : public Behaviour {
public:
  // Read when a view is created. LoadBanner reuses an existing view, so a changed position shows
  // only after CreateBannerView or after destroyBanner and a new load.
  AdPosition adPosition = AdPosition::Top;

  void Awake() override;
  void OnDestroy() override;

  void CreateBannerView();
  void LoadBanner();
  void destroyBanner();
  bool holdsBanner() const { return _bannerView.held(); }

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("adPosition", &AdMobBanner::adPosition)
        .method("CreateBannerView", &AdMobBanner::CreateBannerView)
        .method("LoadBanner", &AdMobBanner::LoadBanner)
        .method("destroyBanner", &AdMobBanner::destroyBanner)
        .method("holdsBanner", &AdMobBanner::holdsBanner);
  }

private:
  AdSdk* sdk_ = nullptr;
  BannerSlot _bannerView;
};

}  // namespace bh::ads

// A position added to AdPosition needs its own entry here to have a name.
BH_ENUM_NAMES(bh::ads::AdPosition, {{"Top", bh::ads::AdPosition::Top},
                                    {"Bottom", bh::ads::AdPosition::Bottom},
                                    {"TopLeft", bh::ads::AdPosition::TopLeft},
                                    {"TopRight", bh::ads::AdPosition::TopRight},
                                    {"BottomLeft", bh::ads::AdPosition::BottomLeft},
                                    {"BottomRight", bh::ads::AdPosition::BottomRight},
                                    {"Center", bh::ads::AdPosition::Center}})
