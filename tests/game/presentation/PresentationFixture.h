#pragma once
// A test world with the game's controller (whose sound setting the tests switch), the recording
// sound twin, and the game's own assets and clips at hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "flow/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/RecordingAudio.h"

namespace bh::test {

class PresentationFixture : public ::testing::Test {
protected:
  PresentationFixture();

  RecordingAudio& twin();
  // The clips' names, in the order they were asked to play.
  std::vector<std::string> played();
  void setSounds(std::int32_t sounds) { gameManager->sounds = sounds; }

  // An asset of the game's folder, or of the build's generated sounds.
  template <class T>
  Asset<T> asset(const std::string& name) {
    return Asset<T>(name, world.assets().load<T>(name), &world.assets());
  }
  Asset<AudioClip> clip(const std::string& name) { return asset<AudioClip>("sounds/" + name); }

  // Frames of 1/60 s covering `total` game seconds.
  void seconds(float total);

  TestWorld world;
  flow::GameManager* gameManager = nullptr;
};

}  // namespace bh::test
