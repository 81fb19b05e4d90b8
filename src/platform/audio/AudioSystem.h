#pragma once
// The engine's sound: owns the backend the app chose and turns sources and point sounds into
// requests for it. Sounds at a point are heard from the listener the app sets (the main camera).
#include <functional>
#include <memory>
#include <optional>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace bh {

struct Voice {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  std::optional<Vector3> position;  // heard from the listener when set
};

class AudioSystem final : public System {
public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

  // Where point sounds are heard from. While the finder gives nothing (or none is set), a point
  // sound plays as if at the listener.
  struct Listener {
    Vector3 position;
    Quaternion rotation;
  };
  using ListenerFinder = std::function<std::optional<Listener>()>;
  void setListener(ListenerFinder finder) { findListener_ = std::move(finder); }

  // The current engine's, or null when it has no sound at all.
  static AudioSystem* current();

  VoiceId play(const Voice& voice);
  void stop(VoiceId voice) { backend_->stop(voice); }
  bool playing(VoiceId voice) const { return voice != 0 && backend_->playing(voice); }

  AudioBackend& backend() { return *backend_; }
  template <class B>
  B* backendAs() {
    return dynamic_cast<B*>(backend_.get());
  }

  void endOfFrame(Engine& engine) override;

  // How loud and from which side a sound at `position` reaches a listener at `listener` with
  // the rotation `facing`: full volume within one unit, then falling as 1 / distance.
  struct Placement {
    float gain = 1;
    float pan = 0;
  };
  static Placement place(const Vector3& position, const Vector3& listener, const Quaternion& facing);

private:
  std::unique_ptr<AudioBackend> backend_;
  ListenerFinder findListener_;
};

}  // namespace bh
