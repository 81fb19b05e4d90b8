#include "presentation/SoundManager.h"

#include "flow/GameManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace bh::presentation {
namespace {

// An unset clip is the scene's mistake: it is logged and only that sound is lost, so the caller's
// step (an explosion, a level end) goes on.
void playOnce(AudioSource& source, const Asset<AudioClip>& clip) {
  if (!clip) {
    log::error("SoundManager: the clip asked for is not set, nothing was played");
    return;
  }
  source.playOneShot(clip);
}

}  // namespace

void SoundManager::Awake() { ins = this; }

void SoundManager::Start() {
  randomSoundIndex = 1;
  audioSource = getComponent<AudioSource>();
}

AudioSource* SoundManager::speaker() const {
  if (AudioSource* source = audioSource.get()) return source;
  // Found before the first frame, so a sound asked for earlier has none.
  log::error("SoundManager on " + gameObject().name() + " has no audio source, nothing was played");
  return nullptr;
}

void SoundManager::playSound(const Asset<AudioClip>& ac, float volume) {
  if (!flow::GameManager::ins->soundsEnabled()) return;
  AudioSource* source = speaker();
  if (!source) return;
  source->volume = volume;
  playOnce(*source, ac);
}

void SoundManager::playRandomSoundAmongThese(const Asset<AudioClip>& ac1, const Asset<AudioClip>& ac2,
                                             const Asset<AudioClip>& ac3, float volume) {
  if (!flow::GameManager::ins->soundsEnabled()) return;
  AudioSource* source = speaker();
  if (!source) return;
  source->volume = volume;
  if (randomSoundIndex == 1) playOnce(*source, ac1);
  if (randomSoundIndex == 2) playOnce(*source, ac2);
  if (randomSoundIndex == 3) playOnce(*source, ac3);
  advanceRotation();
}

// The restart draws 1 to 4 on purpose: a 4 leaves one event of the next cycle silent.
void SoundManager::advanceRotation() {
  randomSoundIndex += 1;
  if (randomSoundIndex > 3) randomSoundIndex = Random::range(1, 5);
}

BH_COMPONENT(SoundManager)

}  // namespace bh::presentation
