#pragma once
// The consent companion of the ad SDK: whether the user must be asked for consent to personalised
// advertising, and the form that asks. Same threading rules as AdSdk: callbacks arrive on the SDK's
// thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ads/AdTypes.h"

namespace bh::ads {

using FormError = AdError;

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

enum class ConsentStatus : std::int32_t { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

class ConsentForm {
public:
  virtual ~ConsentForm() = default;
  // `onDismissed` hears the user's answer having been taken (or why the form could not show).
  virtual void show(std::function<void(std::optional<FormError> error)> onDismissed) = 0;
};

class ConsentSdk {
public:
  virtual ~ConsentSdk() = default;
  virtual void requestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                        std::function<void(std::optional<FormError> error)> onUpdated) = 0;
  // Known after a successful update.
  virtual bool isConsentFormAvailable() const = 0;
  virtual void loadConsentForm(
      std::function<void(std::shared_ptr<ConsentForm> form, std::optional<FormError> error)> onLoaded) = 0;
  virtual ConsentStatus consentStatus() const = 0;
};

}  // namespace bh::ads

