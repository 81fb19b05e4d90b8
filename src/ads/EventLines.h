#pragma once
// The log lines a full-screen ad format writes for its events, and the handlers that write them.
#include <string>
#include <string_view>

#include "ads/CallbackGate.h"
#include "platform/ads/AdSdk.h"

namespace bh::ads {

struct EventLines {
  std::string_view paid;  // then "<value> <currency code>."
  std::string_view impression;
  std::string_view clicked;
  std::string_view opened;
  std::string_view closed;
  std::string_view failedToOpen;  // then the error text
};

inline constexpr EventLines interstitialLines{
    "Interstitial ad paid ",
    "Interstitial ad recorded an impression.",
    "Interstitial ad was clicked.",
    "Interstitial ad full screen content opened.",
    "Interstitial ad full screen content closed.",
    "Interstitial ad failed to open full screen content with error : ",
};

inline constexpr EventLines rewardedLines{
    "Rewarded ad paid ",
    "Rewarded ad recorded an impression.",
    "Rewarded ad was clicked.",
    "Rewarded ad full screen content opened.",
    "Rewarded ad full screen content closed.",
    "Rewarded ad failed to open full screen content with error : ",
};

inline constexpr EventLines appOpenLines{
    "App open ad paid ",
    "App open ad recorded an impression.",
    "App open ad was clicked.",
    "App open ad full screen content opened.",
    "App open ad full screen content closed.",
    "App open ad failed to open full screen content with error : ",
};

std::string paidLine(std::string_view prefix, const AdValue& value);

// Paid, impression, clicked and opened, in that order.
void subscribeOpeningLines(FullScreenAd& ad, const EventLines& lines, const CallbackGate& gate);
// Closed, then failed to open.
void subscribeEndingLines(FullScreenAd& ad, const EventLines& lines, const CallbackGate& gate);

}  // namespace bh::ads
