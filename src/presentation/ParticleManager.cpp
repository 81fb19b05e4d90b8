#include "presentation/ParticleManager.h"

#include "flow/GameManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bh::presentation {

void ParticleManager::Awake() {
  ins = this;
  if (confetieParticle) confetieParticle->setActive(false);
}

GameObject* ParticleManager::createParticle(const Asset<Template>& particle, const Vector3& pos, const Quaternion& rot,
                                            float life) {
  // The scene's mistake costs only this effect; the caller's step (an explosion, a death) goes on.
  if (!particle) {
    log::error("ParticleManager: the effect template asked for is not set, no effect was made");
    return nullptr;
  }
  GameObject& instance = instantiate(*particle, pos, rot);
  destroy(instance, life);
  // Every source of the effect, inactive parts too: the whole effect is to be silent. Switched off
  // before the first frame, so a source that plays on awake never starts.
  if (flow::GameManager::ins->sounds != 1)
    for (AudioSource* source : instance.getComponentsInChildren<AudioSource>(true)) source->setEnabled(false);
  return &instance;
}

GameObject* ParticleManager::createParticle(const Asset<Template>& particle, const GameObject& parent, float life) {
  return createParticle(particle, parent.transform().position(), parent.transform().rotation(), life);
}

void ParticleManager::showConfeties() {
  if (confetieParticle) confetieParticle->setActive(true);
}

BH_COMPONENT(ParticleManager)

}  // namespace bh::presentation
