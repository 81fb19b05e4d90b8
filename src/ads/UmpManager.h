#pragma once
// Asks the consent SDK whether the player must be asked for consent to personalised ads and, when
// consent is required, shows the form. It runs on its own: nothing waits for it.
#include <memory>
#include <optional>

#include "ads/CallbackGate.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::ads {

class UmpManager final : public Behaviour {
public:
  void Start() override;
  void OnDestroy() override;

  void LoadConsentForm();
  bool holdsConsentForm() const;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.method("LoadConsentForm", &UmpManager::LoadConsentForm)
        .method("holdsConsentForm", &UmpManager::holdsConsentForm);
  }

private:
  void OnConsentInfoUpdated(const std::optional<FormError>& error);
  void OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm, const std::optional<FormError>& error);
  void OnShowForm(const std::optional<FormError>& error);
  ConsentSdk& consent();

  ConsentSdk* consent_ = nullptr;
  std::shared_ptr<ConsentForm> _consentForm;  // under the gate
  CallbackGate gate_;
};

}  // namespace bh::ads
