#include "platform/ads/Ads.h"

#include <atomic>

#include "platform/core/Object.h"

namespace bh::ads {
namespace {

// Installed on the main thread, but read by SDK callbacks too (a closed handler that loads again).
std::atomic<AdSdk*> installedAds{nullptr};
std::atomic<ConsentSdk*> installedConsent{nullptr};

}  // namespace

AdSdk& sdk() {
  AdSdk* ads = installedAds.load();
  if (!ads) throw MissingObject("No ad SDK is installed");
  return *ads;
}

ConsentSdk& consent() {
  ConsentSdk* consentSdk = installedConsent.load();
  if (!consentSdk) throw MissingObject("No consent SDK is installed");
  return *consentSdk;
}

void install(AdSdk* ads, ConsentSdk* consentSdk) {
  installedAds.store(ads);
  installedConsent.store(consentSdk);
}

AdSdk* installedSdk() { return installedAds.load(); }

}  // namespace bh::ads
