// SoundManager through frames: one-shots on its one source, the sound setting, the three-clip
// rotation shared by every caller and its random restarts, and what an early or unset sound does.
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "platform/assets/Instantiate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "presentation/SoundManager.h"

namespace bh {
namespace {

using presentation::SoundManager;
using Names = std::vector<std::string>;

// A seed whose first draw of the rotation's restart (1 to 4) is `draw`.
std::int32_t seedDrawingFirst(std::int32_t draw) {
  // The upper bound of range is exclusive, so a draw is 1 to 4. The search has no limit of its
  // own: asking for a number outside that range would find no seed.
  for (std::int32_t seed = 0;; ++seed)
    if (RandomGenerator(seed).range(1, 5) == draw) return seed;
}

// Observes the manager from outside, through the recorded plays, the error log and
// randomSoundIndex, the number of the clip the next rotation call will use. Clips are passed in by
// the tests, so the manager made here needs none of its own fields set.
class SoundManagerTest : public test::PresentationFixture {
protected:
  // The manager on an object with its source, past its first frame unless told otherwise.
  SoundManager& make(bool runFirstFrame = true) {
    GameObject& object = GameObject::create("SoundManager");
    object.addComponent<AudioSource>();
    SoundManager& made = object.addComponent<SoundManager>();
    if (runFirstFrame) world.frame();
    return made;
  }
  // One rotation call over the concrete clips; the clip it played, or "" for a silent call.
  std::string tap(SoundManager& sounds) { return rotate(sounds, concrete); }
  // Compares the number of plays before and after the call. Reading the last play alone would
  // report an earlier call's clip when this one was silent.
  std::string rotate(SoundManager& sounds, const std::vector<Asset<AudioClip>>& three) {
    const std::size_t before = twin().plays().size();
    sounds.playRandomSoundAmongThese(three[0], three[1], three[2], 1.0f);
    return twin().plays().size() == before ? "" : twin().plays().back().clip;
  }

  // Loaded through the base fixture's world, which is complete before these members are
  // initialised.
  std::vector<Asset<AudioClip>> concrete{clip("concrete1"), clip("concrete2"), clip("concrete3")};
  std::vector<Asset<AudioClip>> gore{clip("gore1"), clip("gore2"), clip("gore3")};
};

TEST_F(SoundManagerTest, PlaysEachSoundOnceOnItsSourceAtTheVolumeAskedOverWhatAlreadySounds) {
  SoundManager& sounds = make();
  EXPECT_EQ(SoundManager::ins.get(), &sounds);
  sounds.playSound(clip("launch"), 0.5f);
  sounds.playSound(clip("coin"), 1.0f);
  world.frame();

  ASSERT_EQ(played(), (Names{"sounds/launch", "sounds/coin"}));
  EXPECT_FLOAT_EQ(twin().plays()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(twin().plays()[1].volume, 1.0f);
  EXPECT_EQ(twin().playingCount(), 2) << "the coin must not cut the launch off";
  // A play sets the source's volume and leaves it there, so the second call's 1.0 has replaced the
  // first call's 0.5.
  EXPECT_FLOAT_EQ(sounds.audioSource->volume, 1.0f) << "the volume is the source's own, set by each call";
}

TEST_F(SoundManagerTest, WithSoundsOffNothingPlaysAndTheRotationStaysWhereItWas) {
  SoundManager& sounds = make();
  EXPECT_EQ(tap(sounds), "sounds/concrete1");
  setSounds(0);
  sounds.playSound(clip("coin"), 1.0f);
  EXPECT_EQ(tap(sounds), "");
  EXPECT_EQ(tap(sounds), "");
  // The first tap moved the index from 1 to 2; the two silent ones must not have moved it on to 3
  // and then to a draw.
  EXPECT_EQ(sounds.randomSoundIndex, 2);

  setSounds(1);  // read at every call
  EXPECT_EQ(tap(sounds), "sounds/concrete2");
  EXPECT_EQ(played(), (Names{"sounds/concrete1", "sounds/concrete2"}));
  // Being switched off is a normal state and logs nothing, unlike an unset clip or a missing
  // source.
  EXPECT_TRUE(world.log().errors().empty());
}

TEST_F(SoundManagerTest, TheFirstThreeCallsPlayTheThreeClipsInOrderAtTheVolumeAsked) {
  SoundManager& sounds = make();
  EXPECT_EQ(sounds.randomSoundIndex, 1);
  for (int call = 0; call < 3; ++call) sounds.playRandomSoundAmongThese(gore[0], gore[1], gore[2], 0.7f);
  EXPECT_EQ(played(), (Names{"sounds/gore1", "sounds/gore2", "sounds/gore3"}));
  for (const RecordingAudio::Play& play : twin().plays()) EXPECT_FLOAT_EQ(play.volume, 0.7f);
}

// The third call is the one that draws the next start. After a draw of 2, for example, the calls
// play clips 2 and 3, and the latter draws again; a 4 matches no clip, so that call is silent and
// only draws.
TEST_F(SoundManagerTest, AfterTheThirdCallEachCycleRestartsAtADrawOfOneToFourAndFourIsOneSilentCall) {
  struct Case {
    std::int32_t draw;
    Names cycle;  // what the calls after the third play, up to the next draw
  };
  const Case cases[] = {
      {1, {"sounds/concrete1", "sounds/concrete2", "sounds/concrete3"}},
      {2, {"sounds/concrete2", "sounds/concrete3"}},
      {3, {"sounds/concrete3"}},
      {4, {""}},
  };
  SoundManager& sounds = make();
  for (const Case& restart : cases) {
    SCOPED_TRACE("first draw " + std::to_string(restart.draw));
    const std::int32_t seed = seedDrawingFirst(restart.draw);
    Random::initState(seed);
    // The previous case ended part of the way through a cycle. Starting again at 1 makes the third
    // tap below the one that takes the first draw from the new seed.
    sounds.randomSoundIndex = 1;
    for (int call = 0; call < 3; ++call) tap(sounds);
    EXPECT_EQ(sounds.randomSoundIndex, restart.draw);

    Names cycle;
    for (std::size_t call = 0; call < restart.cycle.size(); ++call) cycle.push_back(tap(sounds));
    EXPECT_EQ(cycle, restart.cycle);

    // The next cycle starts from a new draw of the shared generator.
    RandomGenerator same(seed);
    // Skips the draw already used for this cycle, so the following one predicts the next start.
    // This holds only while nothing else draws from the shared generator between the seeding and
    // the check.
    same.range(1, 5);
    const std::int32_t next = same.range(1, 5);
    EXPECT_EQ(sounds.randomSoundIndex, next);
    EXPECT_EQ(tap(sounds), next == 4 ? "" : "sounds/concrete" + std::to_string(next));
  }
}

// The index belongs to the manager and not to the set of clips passed in, so the concrete call
// gets the second slot and the gore sounds skip gore2.
TEST_F(SoundManagerTest, TwoCallersInterleavedAdvanceOneRotation) {
  SoundManager& sounds = make();
  EXPECT_EQ(rotate(sounds, gore), "sounds/gore1");          // a zombie dies
  EXPECT_EQ(rotate(sounds, concrete), "sounds/concrete2");  // a tap
  EXPECT_EQ(rotate(sounds, gore), "sounds/gore3");          // the next death
}

TEST_F(SoundManagerTest, ASoundAskedForBeforeTheFirstFrameFindsNoSourceAndIsAnError) {
  SoundManager& sounds = make(false);
  sounds.playSound(clip("click"), 1.0f);
  // A rotation call is made early as well, to show that it cannot shift where the rotation starts
  // after the first frame.
  tap(sounds);
  EXPECT_TRUE(twin().plays().empty());
  ASSERT_EQ(world.log().errors().size(), 2u);
  EXPECT_TRUE(world.log().contains("has no audio source")) << world.log().errors()[0];

  world.frame();
  EXPECT_EQ(sounds.randomSoundIndex, 1) << "the rotation starts at 1 whatever came before";
  sounds.playSound(clip("click"), 1.0f);
  EXPECT_EQ(played(), (Names{"sounds/click"}));
}

TEST_F(SoundManagerTest, AClipThatIsNotSetIsAnErrorAndCostsOnlyItsOwnSound) {
  SoundManager& sounds = make();
  sounds.playSound(sounds.doinkSound, 1.0f);
  EXPECT_EQ(world.log().errors().size(), 1u);

  // The rotation still moves past the empty slot.
  const std::vector<Asset<AudioClip>> gap{concrete[0], Asset<AudioClip>(), concrete[2]};
  EXPECT_EQ(rotate(sounds, gap), "sounds/concrete1");
  EXPECT_EQ(rotate(sounds, gap), "");
  EXPECT_EQ(rotate(sounds, gap), "sounds/concrete3");
  // One error from doinkSound and one from the gap; the two clips that are set add none.
  EXPECT_EQ(world.log().errors().size(), 2u);
}

TEST_F(SoundManagerTest, WithoutAGameManagerASoundIsAMissingObjectForTheCaller) {
  SoundManager& sounds = make();
  destroy(*gameManager);
  // The manager is gone once this frame has ended. The fixture's gameManager pointer is stale from
  // here on, so setSounds must not be called in the rest of the test.
  world.frame();
  EXPECT_THROW(sounds.playSound(clip("coin"), 1.0f), MissingObject);
  EXPECT_THROW(tap(sounds), MissingObject);
  EXPECT_TRUE(twin().plays().empty());
}

TEST_F(SoundManagerTest, TheGamesObjectCarriesEveryClipItPlays) {
  // Makes an older manager first, so that the check of ins below shows the newer one replacing it.
  make();
  GameObject& object = instantiate(*asset<Template>("templates/presentation/SoundManager"));
  world.frame();
  SoundManager& sounds = *object.getComponent<SoundManager>();
  EXPECT_EQ(SoundManager::ins.get(), &sounds) << "the one made last is the one reached";
  ASSERT_TRUE(sounds.audioSource);

  // Pairs each field with the clip it must play, so two fields swapped in the template would be
  // noticed. The table points into the manager, which has to stay alive through the loop.
  const std::pair<const Asset<AudioClip>*, std::string> clips[] = {
      {&sounds.clickSound, "sounds/click"},         {&sounds.coinSound, "sounds/coin"},
      {&sounds.successSound, "sounds/success"},     {&sounds.failSound, "sounds/fail"},
      {&sounds.concreteSound1, "sounds/concrete1"}, {&sounds.concreteSound2, "sounds/concrete2"},
      {&sounds.concreteSound3, "sounds/concrete3"}, {&sounds.missileFireSound, "sounds/launch"},
      {&sounds.goreSound1, "sounds/gore1"},         {&sounds.goreSound2, "sounds/gore2"},
      {&sounds.goreSound3, "sounds/gore3"},
  };
  for (const auto& [field, name] : clips) {
    twin().clear();
    sounds.playSound(*field, 1.0f);
    EXPECT_EQ(played(), (Names{name}));
  }
  EXPECT_TRUE(world.log().errors().empty());
}

}  // namespace
}  // namespace bh
