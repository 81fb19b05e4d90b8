#include "effects/EFX_ParticleSetting.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"

namespace bh::effects {

void EFX_ParticleSetting::Start() {
  timetemp = Time::time();
  transform().translate(PositionOffset);
  if (RandomRotation) transform().setRotation(Random::rotationUniform());
}

void EFX_ParticleSetting::Update() {
  if (Time::time() > timetemp + LifeTime) {
    if (SpawnEnd) instantiate(SpawnEnd, transform().position(), transform().rotation());
    destroy(gameObject());
  }
  // A light cannot go below dark: a negative intensity would take light away from the scene.
  if (Light* light = getComponent<Light>())
    light->intensity = std::max(light->intensity + LightIntensityMult * Time::deltaTime(), 0.0f);
}

BH_COMPONENT(EFX_ParticleSetting)

}  // namespace bh::effects
