/*
 * Walks the consent flow as a chain of SDK callbacks: the info update leads to loading the form,
 * and the loaded form is shown if consent is required. The callbacks capture this, so each is
 * wrapped by gate_, which OnDestroy closes.
 */
#include "ads/UmpManager.h"

#include "platform/ads/Ads.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/Log.h"

namespace bh::ads {

void UmpManager::Start() {
  ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  consent().requestConsentInfoUpdate(
      parameters, gate_.guard([this](std::optional<FormError> error) { OnConsentInfoUpdated(error); }));
}

void UmpManager::OnDestroy() { gate_.close(); }

ConsentSdk& UmpManager::consent() {
  // Looked up on first use, so LoadConsentForm does not depend on Start having run.
  if (!consent_) consent_ = &ads::consent();
  return *consent_;
}

// The callbacks below run on the SDK's thread, under the gate. Every error ends the flow there.
void UmpManager::OnConsentInfoUpdated(const std::optional<FormError>& error) {
  if (error) {
    log::error(error->text());
    return;
  }
  if (consent().isConsentFormAvailable()) LoadConsentForm();
}

void UmpManager::LoadConsentForm() {
  // OnConsentInfoUpdated calls this while already under the gate, so the gate's lock has to allow
  // re-entry on the same thread.
  auto lock = gate_.lock();
  consent().loadConsentForm(gate_.guard([this](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
    OnLoadConsentForm(std::move(form), error);
  }));
}

void UmpManager::OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm, const std::optional<FormError>& error) {
  if (error) {
    log::error(error->text());
    return;
  }
  _consentForm = std::move(consentForm);
  // The form is kept whatever the status, but shown only for Required.
  if (_consentForm && consent().consentStatus() == ConsentStatus::Required)
    _consentForm->show(gate_.guard([this](std::optional<FormError> failure) { OnShowForm(failure); }));
}

void UmpManager::OnShowForm(const std::optional<FormError>& error) {
  if (error) log::error(error->text());
}

bool UmpManager::holdsConsentForm() const {
  auto lock = gate_.lock();
  return _consentForm != nullptr;
}

BH_COMPONENT(UmpManager)

}  // namespace bh::ads
