#pragma once
// The game's one speaker: plays each short sound once on the audio source of its own object, while
// the sound setting is on, and rotates through groups of three similar clips so that repeated
// events do not always sound alike. One per load of the game scene, reached through `ins`.
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::presentation {

class SoundManager final : public Behaviour {
public:
  static inline Ref<SoundManager> ins;

  Asset<AudioClip> clickSound;
  Asset<AudioClip> coinSound;
  Asset<AudioClip> successSound;
  Asset<AudioClip> failSound;
  Asset<AudioClip> doinkSound;  // no operation plays these two
  Asset<AudioClip> dragSound;
  Asset<AudioClip> concreteSound1;
  Asset<AudioClip> concreteSound2;
  Asset<AudioClip> concreteSound3;
  Asset<AudioClip> missileFireSound;
  Asset<AudioClip> goreSound1;
  Asset<AudioClip> goreSound2;
  Asset<AudioClip> goreSound3;
  // Where the three-clip rotation stands, shared by every caller; 1 from before the first frame.
  std::int32_t randomSoundIndex = 0;
  // The source on this object, found before the first frame.
  Ref<AudioSource> audioSource;

  void Awake() override;
  void Start() override;

  // Plays `ac` once at `volume` (0..1), over whatever already sounds, when sounds are on.
  void playSound(const Asset<AudioClip>& ac, float volume);
  // Plays the clip of the rotation's current position (1, 2 or 3; any other plays nothing), then
  // moves on; past 3 the position restarts at a random 1 to 4, so a 4 makes the next call silent.
  void playRandomSoundAmongThese(const Asset<AudioClip>& ac1, const Asset<AudioClip>& ac2, const Asset<AudioClip>& ac3,
                                 float volume);

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("clickSound", &SoundManager::clickSound)
        .field("coinSound", &SoundManager::coinSound)
        .field("successSound", &SoundManager::successSound)
        .field("failSound", &SoundManager::failSound)
        .field("doinkSound", &SoundManager::doinkSound)
        .field("dragSound", &SoundManager::dragSound)
        .field("concreteSound1", &SoundManager::concreteSound1)
        .field("concreteSound2", &SoundManager::concreteSound2)
        .field("concreteSound3", &SoundManager::concreteSound3)
        .field("missileFireSound", &SoundManager::missileFireSound)
        .field("goreSound1", &SoundManager::goreSound1)
        .field("goreSound2", &SoundManager::goreSound2)
        .field("goreSound3", &SoundManager::goreSound3)
        .field("randomSoundIndex", &SoundManager::randomSoundIndex)
        .field("audioSource", &SoundManager::audioSource);
  }

private:
  // The source, or null with an error in the log: a sound asked for before the first frame.
  AudioSource* speaker() const;
  void advanceRotation();
};

}  // namespace bh::presentation
