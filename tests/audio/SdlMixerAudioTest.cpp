// The SDL_mixer backend on SDL's dummy driver: no sound card, but the real mixer and channels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestWorld.h"
#include "platform/audio/SdlMixerAudio.h"

namespace bh {
namespace {

// Drives the backend through the AudioBackend interface alone: play hands out a voice id, which
// playing and stop then take. Each test opens its own backend and loads one generated clip, and
// its requests differ only in pitch. An id of 0 counts as a voice that did not start, and an id
// must stay dead even when its channel is used again.
class SdlMixerAudioTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Has to come before the backend opens, as SDL reads the variable when it starts audio. The 1
    // replaces a value that is already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = openSdlMixerAudio();
    ASSERT_NE(backend, nullptr) << "the dummy audio driver did not open";
    clip = world.assets().load<AudioClip>("sounds/explosion");
  }
  PlayRequest request(float pitch) {
    PlayRequest play;
    play.clip = clip;
    play.pitch = pitch;
    return play;
  }
  test::TestWorld world;
  std::unique_ptr<AudioBackend> backend;
  std::shared_ptr<const AudioClip> clip;
};

TEST_F(SdlMixerAudioTest, OverlappingVoicesPlayOnTheirOwnChannels) {
  const VoiceId first = backend->play(request(1.0f));
  const VoiceId second = backend->play(request(1.0f));
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_TRUE(backend->playing(first));
  EXPECT_TRUE(backend->playing(second));
  backend->stop(first);
  EXPECT_FALSE(backend->playing(first));
  EXPECT_TRUE(backend->playing(second)) << "stopping one voice left the other alone";
}

TEST_F(SdlMixerAudioTest, ManyVoicesAtManyPitchesAllStart) {
  // More voices than the first channels, and pitches that each need a resampled copy.
  std::vector<VoiceId> voices;
  // The pitches run from 0.5 to 0.5 + 0.05 * 39 = 2.45, all of them different.
  for (int i = 0; i < 40; ++i) voices.push_back(backend->play(request(0.5f + 0.05f * static_cast<float>(i))));
  for (VoiceId voice : voices) {
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(backend->playing(voice));
  }
  // Frees a channel that the next play may take over, which is when an old id could be mistaken
  // for the new voice.
  backend->stop(voices.front());
  const VoiceId reused = backend->play(request(1.0f));
  EXPECT_FALSE(backend->playing(voices.front())) << "a stale voice must not see its channel's new sound";
  EXPECT_TRUE(backend->playing(reused));
}

}  // namespace
}  // namespace bh
