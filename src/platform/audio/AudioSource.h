#pragma once
// A sound emitter on an object. `play()` starts the source's own clip (restarting it if it was
// already playing); `playOneShot` starts another clip alongside whatever already plays here, so
// one source can serve every sound of a controller. A disabled source, or one on an inactive
// object, plays nothing.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh {

class AudioSource : public Behaviour {
public:
  Asset<AudioClip> clip;
  float volume = 1;  // 0..1, read when a sound starts
  float pitch = 1;   // playback speed, read when a sound starts
  bool loop = false;
  bool playOnAwake = false;  // starts `clip` in the first frame it is enabled and active

  void play();
  void playOneShot(const Asset<AudioClip>& clip, float volumeScale = 1);
  void stop();
  // Any sound of this source still sounding.
  bool isPlaying() const;

  // A sound at a point in space, tied to no object: it plays to its end.
  static void playClipAtPoint(const Asset<AudioClip>& clip, const Vector3& position, float volume = 1);

  void OnEnable() override { autoPlayPending_ = playOnAwake; }
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override { stop(); }

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop)
        .method("isPlaying", &AudioSource::isPlaying);
  }

private:
  bool canPlay() const;
  void forgetFinished();

  VoiceId main_ = 0;  // the voice of `play()`
  std::vector<VoiceId> oneShots_;
  bool autoPlayPending_ = false;
};

}  // namespace bh
