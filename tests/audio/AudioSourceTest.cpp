// Sources and point sounds as the recording twin hears them: overlap, restart, enable rules,
// lengths in game time and where a point sound is heard from.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace bh {
namespace {

// A clip of exactly `seconds` at 100 frames per second, so lengths are easy to read.
Asset<AudioClip> makeClip(const std::string& name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->frequency = 100;
  // Half a second gives 50 samples. The cast drops any fraction, so lengths should come out as
  // whole frames.
  clip->samples.assign(static_cast<std::size_t>(seconds * 100), 1000);
  return Asset<AudioClip>(name, clip, nullptr);
}

class AudioSourceTest : public ::testing::Test {
protected:
  // The pointers are followed unchecked, so this relies on the test world having an audio system
  // that runs on the recording backend.
  RecordingAudio& twin() { return *world.engine().findSystem<AudioSystem>()->backendAs<RecordingAudio>(); }
  AudioSource& source() {
    // Made on first use, so tests that build their own objects have no extra speaker in the scene.
    if (!source_) source_ = &GameObject::create("Speaker").addComponent<AudioSource>();
    return *source_;
  }
  test::TestWorld world;
  Asset<AudioClip> coin = makeClip("sounds/coin", 0.5f);
  Asset<AudioClip> gore = makeClip("sounds/gore1", 1.0f);

private:
  // Does not own the source, which belongs to its object in the scene.
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, OneShotsOnOneSourceOverlapAndAreEachRecorded) {
  AudioSource& speaker = source();
  // Moves game time off zero, so the first sound is expected at 0.1 and a time that was never
  // recorded would show.
  world.frame(0.1f);
  speaker.volume = 0.5f;
  speaker.playOneShot(gore);
  world.frame(0.1f);
  // Changed while the first sound is playing; its record must keep the volume of 0.5 and the pitch
  // of 1 that it started with.
  speaker.volume = 1.0f;
  speaker.pitch = 1.2f;
  speaker.playOneShot(coin);
  speaker.playOneShot(coin);
  world.frame(0.1f);

  const auto& plays = twin().plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "sounds/gore1");
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(plays[0].pitch, 1.0f);
  EXPECT_NEAR(plays[0].time, 0.1, 1e-6);
  EXPECT_EQ(plays[1].clip, "sounds/coin");
  EXPECT_FLOAT_EQ(plays[1].volume, 1.0f);
  EXPECT_FLOAT_EQ(plays[1].pitch, 1.2f);
  EXPECT_NEAR(plays[1].time, 0.2, 1e-6);
  // Exact equality, because both coins were asked for between the same two frames.
  EXPECT_EQ(plays[2].time, plays[1].time);
  // The time is now 0.3. The gore clip runs until 1.1 and the coins until 0.2 + 0.5 / 1.2, about
  // 0.62, so all three still sound.
  EXPECT_EQ(twin().playingCount(), 3) << "a new one-shot must not cut off the ones already sounding";
  EXPECT_TRUE(speaker.isPlaying());
}

TEST_F(AudioSourceTest, VoicesLastTheClipLengthAtTheirPitchInGameTime) {
  AudioSource& speaker = source();
  world.frame(0.1f);
  speaker.pitch = 2.0f;
  speaker.playOneShot(coin);  // 0.5 s at double speed: 0.25 s
  // The voice began at 0.1 and ends at 0.35, so it still sounds at 0.3 after this frame and is
  // over at 0.4 after the next.
  world.frame(0.2f);
  EXPECT_TRUE(speaker.isPlaying());
  world.frame(0.1f);
  EXPECT_FALSE(speaker.isPlaying());
  EXPECT_NEAR(twin().plays()[0].end - twin().plays()[0].time, 0.25, 1e-6);
}

TEST_F(AudioSourceTest, PlayRestartsTheSourcesOwnClipButLeavesItsOneShots) {
  AudioSource& speaker = source();
  speaker.clip = gore;
  world.frame(0.1f);
  // This becomes plays()[0] and the two play() calls become 1 and 2. The checks come at 0.3,
  // before the coin would end by itself at 0.6.
  speaker.playOneShot(coin);
  speaker.play();
  world.frame(0.1f);
  speaker.play();
  world.frame(0.1f);

  ASSERT_EQ(twin().plays().size(), 3u);
  EXPECT_FALSE(twin().playing(twin().plays()[1].voice)) << "the first play() is replaced by the second";
  EXPECT_TRUE(twin().playing(twin().plays()[2].voice));
  EXPECT_TRUE(twin().playing(twin().plays()[0].voice)) << "the one-shot goes on";
}

TEST_F(AudioSourceTest, ADisabledSourceIsSilentAndDisablingStopsWhatPlays) {
  AudioSource& speaker = source();
  world.frame(0.1f);
  speaker.playOneShot(gore);
  speaker.setEnabled(false);
  world.frame(0.1f);
  // The clip lasts a whole second and only 0.1 has passed, so the silence comes from the disabling
  // and not from the clip's end.
  EXPECT_EQ(twin().playingCount(), 0);

  speaker.playOneShot(coin);
  speaker.play();
  // Both requests are dropped with a log message and no exception, which leaves the one play from
  // before.
  EXPECT_EQ(twin().plays().size(), 1u);
  EXPECT_TRUE(world.log().contains("Can not play a disabled audio source"));

  // Enabled again, so that the inactive object is the only reason left for silence.
  speaker.setEnabled(true);
  speaker.gameObject().setActive(false);
  speaker.playOneShot(coin);
  EXPECT_EQ(twin().plays().size(), 1u) << "an inactive object's source is silent too";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsInTheFirstFrameUnlessSwitchedOffBefore) {
  // An effect made and silenced in the same frame, as the sound setting does, must never sound.
  for (bool silenced : {false, true}) {
    // The effect from the first round is still in the scene during the second, so the expected 0
    // also shows that it does not start again.
    twin().clear();
    GameObject& effect = GameObject::create("Effect");
    // Inactive while it is set up, so that the clip and playOnAwake are in place before the object
    // wakes.
    effect.setActive(false);
    auto& speaker = effect.addComponent<AudioSource>();
    speaker.clip = coin;
    speaker.playOnAwake = true;
    effect.setActive(true);
    // Comes after activation but before the frame, so the sound must not start on activation
    // itself.
    if (silenced) speaker.setEnabled(false);
    world.frame(0.1f);
    EXPECT_EQ(twin().plays().size(), silenced ? 0u : 1u) << (silenced ? "silenced" : "left on");
    world.frame(0.1f);
    EXPECT_EQ(twin().plays().size(), silenced ? 0u : 1u) << "it plays once, not every frame";
  }
}

TEST_F(AudioSourceTest, AnUnsetClipIsAMissingObjectForTheCaller) {
  AudioSource& speaker = source();
  world.frame(0.1f);
  // An unset clip throws to the caller, unlike a disabled source, which only logs.
  EXPECT_THROW(speaker.playOneShot(Asset<AudioClip>()), MissingObject);
  EXPECT_THROW(AudioSource::playClipAtPoint(Asset<AudioClip>(), Vector3(0, 0, 0)), MissingObject);
  EXPECT_TRUE(twin().plays().empty());
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsSounds) {
  AudioSource& speaker = source();
  world.frame(0.1f);
  speaker.playOneShot(gore);
  destroy(speaker.gameObject());
  // The clip would sound until 1.1 and the time is now only 0.2, so the silence is due to the
  // destruction.
  world.frame(0.1f);
  EXPECT_EQ(twin().playingCount(), 0);
}

TEST_F(AudioSourceTest, APointSoundIsHeardFromTheMainCamera) {
  GameObject& eye = GameObject::create("Main Camera");
  eye.setTag("MainCamera");
  eye.addComponent<Camera>();
  // The cases below share this height, which keeps their distances simple: {5, 1, 0} is exactly
  // five units away.
  eye.transform().setPosition(Vector3(0, 1, 0));
  world.frame(0.1f);

  struct Case {
    Vector3 at;
    float volume;
    float heardVolume;
    float pan;
  };
  // The heard volume is the one asked for divided by the distance, and is not raised within one
  // unit: 0.5 / 4 gives 0.125 and 1 / 10 gives 0.1.
  const Case cases[] = {
      {{0, 1, 0.5f}, 1.0f, 1.0f, 0.0f},   // within a unit: full volume, straight ahead
      {{5, 1, 0}, 1.0f, 0.2f, 1.0f},      // five units to the right
      {{-4, 1, 0}, 0.5f, 0.125f, -1.0f},  // four to the left, asked at half volume
      {{0, 1, -10}, 1.0f, 0.1f, 0.0f},    // behind: quieter, centred
  };
  for (const Case& sound : cases) {
    // Empties the record, so that index 0 is this case's sound.
    twin().clear();
    AudioSource::playClipAtPoint(coin, sound.at, sound.volume);
    ASSERT_EQ(twin().plays().size(), 1u);
    EXPECT_NEAR(twin().plays()[0].volume, sound.heardVolume, 1e-5f) << sound.at.x << "," << sound.at.z;
    EXPECT_NEAR(twin().plays()[0].pan, sound.pan, 1e-5f) << sound.at.x << "," << sound.at.z;
  }

  // A turned listener: the camera looks along -x, so +z is on its right.
  eye.transform().setRotation(angleAxis(-90, axis::up));
  twin().clear();
  // With the camera unturned this point would be straight ahead, with a pan of 0, so the 1 shows
  // that the rotation is taken into account.
  AudioSource::playClipAtPoint(coin, Vector3(0, 1, 3));
  EXPECT_NEAR(twin().plays()[0].pan, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace bh
