/*
 * Starts clips through the AudioSystem and remembers their voices: one main voice that play()
 * replaces, and a list of one-shots that overlap it. OnEnable may leave a start pending for Update
 * to carry out; stop() drops it and ends both kinds of voice.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bh {

BH_COMPONENT(AudioSource)

bool AudioSource::canPlay() const {
  if (isActiveAndEnabled()) return true;
  log::warning("Can not play a disabled audio source on " + gameObject().name());
  return false;
}

void AudioSource::forgetFinished() {
  AudioSystem* audio = AudioSystem::current();
  // Drops finished voices before a new one-shot is added, so the list does not grow with each
  // sound.
  std::erase_if(oneShots_, [&](VoiceId voice) { return !audio || !audio->playing(voice); });
}

void AudioSource::play() {
  // Cleared before the check, so an automatic start is tried once and does not restart a clip the
  // game has already started.
  autoPlayPending_ = false;
  if (!canPlay()) return;
  AudioSystem* audio = AudioSystem::current();
  if (!audio) return;
  audio->stop(main_);
  main_ = audio->play({clip.shared(), volume, pitch, loop, std::nullopt});
}

void AudioSource::playOneShot(const Asset<AudioClip>& shot, float volumeScale) {
  shot.require();
  if (!canPlay()) return;
  AudioSystem* audio = AudioSystem::current();
  if (!audio) return;
  forgetFinished();
  const VoiceId voice = audio->play({shot.shared(), volume * volumeScale, pitch, false, std::nullopt});
  if (voice) oneShots_.push_back(voice);
}

void AudioSource::stop() {
  autoPlayPending_ = false;
  AudioSystem* audio = AudioSystem::current();
  if (!audio) return;
  audio->stop(main_);
  for (VoiceId voice : oneShots_) audio->stop(voice);
  main_ = 0;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = AudioSystem::current();
  if (!audio) return false;
  return audio->playing(main_) ||
         std::any_of(oneShots_.begin(), oneShots_.end(), [&](VoiceId voice) { return audio->playing(voice); });
}

void AudioSource::Update() {
  if (autoPlayPending_) play();
}

void AudioSource::OnDisable() {
  // As a switched-off speaker: what it played stops, and a start it still owed is dropped.
  stop();
}

void AudioSource::playClipAtPoint(const Asset<AudioClip>& clip, const Vector3& position, float volume) {
  clip.require();
  // The voice is not kept, so no source's stop() reaches it.
  if (AudioSystem* audio = AudioSystem::current()) audio->play({clip.shared(), volume, 1, false, position});
}

}  // namespace bh
