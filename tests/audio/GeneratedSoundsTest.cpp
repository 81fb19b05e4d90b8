// The sounds the build synthesizes: every one is there, loads as a clip, is loud but not
// clipped, ends in silence, and comes out the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Shapes.h"
#include "Sounds.h"
#include "TestWorld.h"
#include "Wave.h"
#include "platform/audio/AudioClip.h"

namespace bh {
namespace {

// Checks the synthesized sounds both as files loaded through Assets and as waves made and encoded
// in memory. The first test walks the list from gameSounds and loads each name, so a listed sound
// without a file fails there. The others call make directly to compare variants and repeated runs,
// or pass encoded bytes to AudioClip::fromWav. peakOf gives the loudest sample as a share of full
// scale.
float peakOf(const AudioClip& clip) {
  int loudest = 0;
  // Widened to int before abs, because the lowest 16-bit value, -32768, has no positive
  // counterpart in 16 bits.
  for (std::int16_t sample : clip.samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  return static_cast<float>(loudest) / 32767.0f;
}

TEST(GeneratedSounds, EveryGameSoundLoadsFromTheGeneratedFolder) {
  test::TestWorld world;
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(synth::gameSounds().empty());
  for (const synth::Sound& sound : synth::gameSounds()) {
    SCOPED_TRACE(sound.name);
    std::shared_ptr<const AudioClip> clip;
    ASSERT_NO_THROW(clip = world.assets().load<AudioClip>("sounds/" + sound.name));
    EXPECT_EQ(clip->name, "sounds/" + sound.name);
    EXPECT_EQ(clip->frequency, synth::sampleRate);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_GT(clip->length(), 0.03f);
    EXPECT_LT(clip->length(), 2.0f);
    EXPECT_NEAR(peakOf(*clip), 0.89f, 0.01f) << "normalised, below full scale";
    EXPECT_EQ(clip->samples.back(), 0) << "a sound that stops mid-wave clicks";
  }
}

TEST(GeneratedSounds, TheVariantsOfOneEventDiffer) {
  // The three-clip rotation is pointless if the three sound alike sample for sample.
  for (const char* family : {"concrete", "gore", "block_knock"}) {
    std::vector<std::vector<float>> variants;
    // Searching backwards from index 0 can match only at the start, so this picks the names that
    // begin with the family.
    for (const synth::Sound& sound : synth::gameSounds())
      if (sound.name.rfind(family, 0) == 0) variants.push_back(sound.make().samples);
    ASSERT_EQ(variants.size(), 3u) << family;
    EXPECT_NE(variants[0], variants[1]) << family;
    EXPECT_NE(variants[1], variants[2]) << family;
    EXPECT_NE(variants[0], variants[2]) << family;
  }
}

TEST(GeneratedSounds, MakingASoundTwiceGivesTheSameBytes) {
  // Both sides make the sound afresh, so a generator that carried state from one call to the next
  // would give different bytes.
  for (const synth::Sound& sound : synth::gameSounds())
    EXPECT_EQ(synth::encodeWav(sound.make()), synth::encodeWav(sound.make())) << sound.name;
}

TEST(GeneratedSounds, WrittenSamplesReadBackThroughSdl) {
  synth::Wave wave = synth::silence(0.01f);
  // Half-scale sine values differ from sample to sample and stay within -0.5 and 0.5, so none of
  // them is clamped.
  for (std::size_t i = 0; i < wave.samples.size(); ++i) wave.samples[i] = std::sin(static_cast<float>(i)) * 0.5f;
  wave.samples[0] = 1.5f;  // beyond full scale: clamped, not wrapped round
  wave.samples[1] = -1.0f;
  const AudioClip clip = AudioClip::fromWav(synth::encodeWav(wave), "test.wav");
  ASSERT_EQ(clip.samples.size(), wave.samples.size());
  // 1.5 is clamped to 1 and stored as 32767, while -1 gives -32767: the scale is the same on both
  // sides of zero.
  EXPECT_EQ(clip.samples[0], 32767);
  EXPECT_EQ(clip.samples[1], -32767);
  // Starts after the two extremes checked above. The tolerance is one 16-bit step, which leaves
  // room for rounding.
  for (std::size_t i = 2; i < wave.samples.size(); ++i)
    EXPECT_NEAR(clip.samples[i] / 32767.0f, wave.samples[i], 1.0f / 32767.0f) << i;
}

TEST(GeneratedSounds, AFileThatIsNoWavIsRefusedByName) {
  const std::vector<std::uint8_t> text{'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'};
  try {
    AudioClip::fromWav(text, "sounds/broken.wav");
    FAIL() << "a text file was read as a sound";
  } catch (const LoadError& error) {
    EXPECT_NE(std::string(error.what()).find("sounds/broken.wav"), std::string::npos) << error.what();
  }
  test::TestWorld world;
  // An absent name and one that climbs out of its folder both end in a LoadError.
  EXPECT_THROW(world.assets().load<AudioClip>("sounds/no_such_sound"), LoadError);
  EXPECT_THROW(world.assets().load<AudioClip>("../sounds/coin"), LoadError);
}

}  // namespace
}  // namespace bh
