/*
 * Uses the dropdown's value as an index into the sky list.
 */
#include "blockmelt/SkyboxChanger.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/render/Skybox.h"

namespace bh::blockmelt {

void SkyboxChanger::Awake() { _dropdown = getComponent<ui::Dropdown>(); }

void SkyboxChanger::ChangeSkybox() {
  const int index = _dropdown->value;
  // An empty list rejects every index, and a negative one never reaches the unsigned cast.
  if (index < 0 || index >= static_cast<int>(Skyboxes.size())) return;
  RenderSettings::current().skybox = Skyboxes[static_cast<std::size_t>(index)];
}

BH_COMPONENT(SkyboxChanger)

}  // namespace bh::blockmelt
