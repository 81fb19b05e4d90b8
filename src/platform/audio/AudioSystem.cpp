/*
 * Turns a Voice into a request for the backend: clamps the volume, stamps it with the game time
 * and, when the voice has a position and a listener is found, applies the gain and pan that
 * place() works out.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace bh {

AudioSystem* AudioSystem::current() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->findSystem<AudioSystem>() : nullptr;
}

AudioSystem::Placement AudioSystem::place(const Vector3& position, const Vector3& listener, const Quaternion& facing) {
  const Vector3 offset = position - listener;
  const float distance = glm::length(offset);
  Placement placement;
  placement.gain = distance <= 1 ? 1.0f : 1.0f / distance;
  // Left out when the two points nearly coincide, as there is no direction to divide out; pan then
  // stays 0. A sound 4 units straight to the listener's right gets gain 0.25 and pan 1.
  if (distance > 1e-4f) placement.pan = std::clamp(glm::dot(offset / distance, facing * axis::right), -1.0f, 1.0f);
  return placement;
}

VoiceId AudioSystem::play(const Voice& voice) {
  if (!voice.clip) return 0;
  Engine& engine = Engine::current();
  PlayRequest request;
  request.clip = voice.clip;
  request.volume = std::clamp(voice.volume, 0.0f, 1.0f);
  request.pitch = voice.pitch;
  request.loop = voice.loop;
  request.time = engine.clock().time;
  if (voice.position && findListener_) {
    if (const std::optional<Listener> listener = findListener_()) {
      const Placement placement = place(*voice.position, listener->position, listener->rotation);
      request.volume *= placement.gain;
      request.pan = placement.pan;
    }
  }
  return backend_->play(request);
}

void AudioSystem::endOfFrame(Engine& engine) { backend_->update(engine.clock().time); }

}  // namespace bh
