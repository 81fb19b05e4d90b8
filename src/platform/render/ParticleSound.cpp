// An effect's own audio source sounds with its particles. The first play is the source's own
// play-on-awake, which waits for the first frame so that an effect silenced right after it is made
// stays quiet; every later replay of the particles replays the sound.
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace bh {
namespace {

const bool replaysSound = [] {
  ParticleSystem::playListeners().push_back([](ParticleSystem& particles) {
    if (!particles.started()) return;
    auto* source = particles.gameObject().getComponent<AudioSource>();
    if (source && source->isActiveAndEnabled() && source->clip) source->play();
  });
  return true;
}();

}  // namespace
}  // namespace bh
