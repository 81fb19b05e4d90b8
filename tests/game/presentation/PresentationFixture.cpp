#include "PresentationFixture.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"

namespace bh::test {

PresentationFixture::PresentationFixture() {
  // Its creation reads the preference store (in memory here) and seeds the shared generator. This
  // scene has no screen root for it to find; what it logs about that is not these tests' business.
  gameManager = &GameObject::create("GameManager").addComponent<flow::GameManager>();
  gameManager->sounds = 1;
  world.log().clear();
}

RecordingAudio& PresentationFixture::twin() {
  return *world.engine().findSystem<AudioSystem>()->backendAs<RecordingAudio>();
}

std::vector<std::string> PresentationFixture::played() {
  std::vector<std::string> names;
  for (const RecordingAudio::Play& play : twin().plays()) names.push_back(play.clip);
  return names;
}

void PresentationFixture::seconds(float total) {
  const int frames = static_cast<int>(std::lround(total * 60));
  for (int i = 0; i < frames; ++i) world.frame(1.0f / 60);
}

}  // namespace bh::test
