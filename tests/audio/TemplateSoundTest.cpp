// Sources described in template files: the clip is found among the generated sounds, a template
// effect with playOnAwake sounds once it is made, and a bad clip name refuses the file.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectReader.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/render/ParticleSystem.h"

namespace bh {
namespace {

// Builds effect files as JSON in memory, reads and instantiates them, and counts what the
// recording backend heard. The shared file is one object with an AudioSource at volume 0.7 that
// plays on awake; the tests vary its clip name or add a ParticleSystem. The clip is looked up
// while the file is read, so a bad name fails before any object is made. The tests run a frame
// after instantiating, as the source starts its sound then.
nlohmann::json effectWithClip(const nlohmann::json& clip) {
  return {{"name", "Explosion"},
          {"components",
           {{{"type", "AudioSource"}, {"fields", {{"clip", clip}, {"volume", 0.7}, {"playOnAwake", true}}}}}}};
}

TEST(TemplateSound, AnEffectTemplateSoundsItsGeneratedClipWhenMade) {
  test::TestWorld world;
  // The JSON is passed in directly, so the path only names the file in error messages.
  const Template effect = readTemplate(effectWithClip("sounds/explosion"), "templates/effect.json", &world.assets());
  GameObject& made = instantiate(effect, Vector3(0, 0, 0), identityRotation());
  ASSERT_NE(made.getComponent<AudioSource>(), nullptr);
  world.frame();

  auto& plays = world.engine().findSystem<AudioSystem>()->backendAs<RecordingAudio>()->plays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "sounds/explosion");
  EXPECT_FLOAT_EQ(plays[0].volume, 0.7f);
}

TEST(TemplateSound, AClipThatIsNotThereRefusesTheFile) {
  test::TestWorld world;
  try {
    readTemplate(effectWithClip("sounds/nothing_here"), "templates/effect.json", &world.assets());
    FAIL() << "a missing sound was accepted";
  } catch (const LoadError& error) {
    const std::string text = error.what();
    // Both names must be in the message: the file tells where the mistake is, the clip tells what
    // to look for.
    EXPECT_NE(text.find("templates/effect.json"), std::string::npos) << text;
    EXPECT_NE(text.find("sounds/nothing_here"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace bh

namespace bh {
namespace {

TEST(TemplateSound, AnEffectSoundsOnceWhenMadeAndAgainWhenItsParticlesReplay) {
  test::TestWorld world;
  nlohmann::json file = effectWithClip("sounds/explosion");
  // Added before the file is read, and without fields, so the particle system keeps its defaults.
  file["components"].push_back({{"type", "ParticleSystem"}});
  const Template effect = readTemplate(file, "templates/effect.json", &world.assets());
  GameObject& made = instantiate(effect, Vector3(0, 0, 0), identityRotation());
  // A second frame gives a sound wrongly started by the particles time to show up in the count.
  world.frames(2);
  // Refers to the backend's own list, so later plays show in its size without fetching it again.
  auto& plays = world.engine().findSystem<AudioSystem>()->backendAs<RecordingAudio>()->plays();
  EXPECT_EQ(plays.size(), 1u) << "the particles' first play leaves the sound to the source";
  made.getComponent<ParticleSystem>()->play();
  // No frame runs in between: replaying the particles starts the sound of the source beside them
  // at once.
  EXPECT_EQ(plays.size(), 2u);
  made.getComponent<AudioSource>()->setEnabled(false);  // the sound setting is off
  made.getComponent<ParticleSystem>()->play();
  // The replay reaches a disabled source, which drops the request, so the count stays at 2.
  EXPECT_EQ(plays.size(), 2u);
}

}  // namespace
}  // namespace bh
