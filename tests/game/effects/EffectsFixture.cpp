/*
 * Readies a repeatable world, with a fixed screen size and random seed, then lets tests advance it
 * frame by frame, find live top-level objects and read recorded sounds.
 */
#include "EffectsFixture.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"

namespace bh::test {

EffectsFixture::EffectsFixture() {
  world.assets().addFallback(Assets::defaultRoot());
  Screen::setSize(1080, 1920);
  Random::initState(7);
}

std::vector<GameObject*> EffectsFixture::roots(const std::string& name) {
  std::vector<GameObject*> found;
  for (GameObject* root : sceneRoots())
    if (root->name() == name && !root->destroyRequested()) found.push_back(root);
  return found;
}

void EffectsFixture::seconds(float total) {
  // Rounded rather than cut, so a quotient a hair under 6 still gives 6 frames.
  const int frames = static_cast<int>(std::lround(total / frameTime));
  for (int i = 0; i < frames; ++i) world.frame(frameTime);
}

RecordingAudio& EffectsFixture::audio() {
  return *world.engine().findSystem<AudioSystem>()->backendAs<RecordingAudio>();
}

}  // namespace bh::test
