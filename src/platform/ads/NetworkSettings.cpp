/*
 * Maps each ad format to two fixed texts, its settings key and its overlay title, with one switch
 * for each.
 */
#include "platform/ads/NetworkSettings.h"

namespace bh::ads {

const char* formatKey(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appOpen";
    case AdFormat::Banner: return "banner";
  }
  // Reached only by a value outside the enumerators, as the switch returns for all four.
  return "banner";
}

const char* formatTitle(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::AppOpen: return "App open";
    case AdFormat::Banner: return "Banner";
  }
  return "Banner";
}

}  // namespace bh::ads
