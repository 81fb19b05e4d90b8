#pragma once
// A headless world over the effects' fixture templates (and the game's own assets beneath them),
// with the recording sound twin and frames of a fixed 1/60 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/assets/Template.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/GameObject.h"

namespace bh::test {

class EffectsFixture : public ::testing::Test {
protected:
  static constexpr float frameTime = 1.0f / 60;

  EffectsFixture();

  template <class T>
  Asset<T> asset(const std::string& name) {
    return Asset<T>(name, world.assets().load<T>(name), &world.assets());
  }
  Asset<Template> prefab(const std::string& name) { return asset<Template>("templates/effects/" + name); }

  // An object of that name with one component of type T, ready for its first frame.
  template <class T>
  T& make(const std::string& name, const Vector3& position = {0, 0, 0}) {
    GameObject& object = GameObject::create(name);
    object.transform().setPosition(position);
    return object.addComponent<T>();
  }

  // The objects of that name at the top of the scene that are not being removed.
  static std::vector<GameObject*> roots(const std::string& name);
  // Frames of 1/60 s covering `total` game seconds.
  void seconds(float total);
  RecordingAudio& audio();

  // The viewer scene is the game's own, found beneath the fixtures.
  TestWorld world{{"effects/Viewer"}, BRIMHOLLOW_EFFECTS_FIXTURES};
};

}  // namespace bh::test
