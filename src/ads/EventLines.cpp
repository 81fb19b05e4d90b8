/*
 * Ties a full-screen ad's events to the log. Each handler is wrapped by the caller's gate and
 * captures its own string_view, not the EventLines object, so that object may go away while the
 * characters it points to must outlive the subscriptions.
 */
#include "ads/EventLines.h"

#include "platform/core/Log.h"

namespace bh::ads {

std::string paidLine(std::string_view prefix, const AdValue& value) {
  return std::string(prefix) + std::to_string(value.value) + " " + value.currencyCode + ".";
}

void subscribeOpeningLines(FullScreenAd& ad, const EventLines& lines, const CallbackGate& gate) {
  ad.onAdPaid.subscribe(gate.guard([paid = lines.paid](const AdValue& value) { log::info(paidLine(paid, value)); }));
  ad.onAdImpressionRecorded.subscribe(gate.guard([text = lines.impression] { log::info(text); }));
  ad.onAdClicked.subscribe(gate.guard([text = lines.clicked] { log::info(text); }));
  ad.onAdFullScreenContentOpened.subscribe(gate.guard([text = lines.opened] { log::info(text); }));
}

void subscribeEndingLines(FullScreenAd& ad, const EventLines& lines, const CallbackGate& gate) {
  ad.onAdFullScreenContentClosed.subscribe(gate.guard([text = lines.closed] { log::info(text); }));
  // The error's text is known only when the event fires, so the prefix is captured and joined to
  // it in the handler.
  ad.onAdFullScreenContentFailed.subscribe(gate.guard(
      [prefix = lines.failedToOpen](const AdError& error) { log::error(std::string(prefix) + error.text()); }));
}

}  // namespace bh::ads
