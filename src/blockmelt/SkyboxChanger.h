#pragma once
// Chooses the scene's sky from the dropdown on its own object; the scene binds the dropdown's
// value-changed event to ChangeSkybox.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Material.h"
#include "platform/ui/Dropdown.h"

namespace bh::blockmelt {

class SkyboxChanger final : public Behaviour {
public:
  std::vector<Asset<Material>> Skyboxes;
  // Found on the same object when it is created.
  Ref<ui::Dropdown> _dropdown;

  void Awake() override;
  // The sky at the dropdown's value becomes the scene's; a value outside the list changes nothing.
  void ChangeSkybox();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("Skyboxes", &SkyboxChanger::Skyboxes)
        .field("_dropdown", &SkyboxChanger::_dropdown)
        .method("ChangeSkybox", &SkyboxChanger::ChangeSkybox);
  }
};

}  // namespace bh::blockmelt
