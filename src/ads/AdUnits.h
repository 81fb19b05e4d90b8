#pragma once
// The ad unit identifiers: build settings (BRIMHOLLOW_AD_UNIT_* in src/ads/CMakeLists.txt), in the
// vendor's public test-unit format by default. None is a secret.
namespace bh::ads::units {

inline constexpr const char* interstitial = BRIMHOLLOW_AD_UNIT_INTERSTITIAL;
inline constexpr const char* rewarded = BRIMHOLLOW_AD_UNIT_REWARDED;
inline constexpr const char* banner = BRIMHOLLOW_AD_UNIT_BANNER;
inline constexpr const char* appOpen = BRIMHOLLOW_AD_UNIT_APP_OPEN;

}  // namespace bh::ads::units
