#pragma once
// The game screen with a launcher on its camera (at (0, 2, -10), looking along +z), its camera
// shake, sounds and effects, and a level of plenty of missiles of one fixture type: the fixtures'
// scenes and templates over the game's own assets, with the preference store in a fresh folder.
// Tests add the props, walls and zombies they need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFolder.h"
#include "TestWorld.h"
#include "combat/Missile.h"
#include "combat/MissileManager.h"
#include "flow/GameManager.h"
#include "platform/assets/Assets.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "play/Game.h"
#include "play/Level.h"
#include "zombies/ZombieAI.h"

namespace bh::test {

class CombatFixture : public ::testing::Test {
protected:
  CombatFixture();

  // The scene loaded and its first frame run: Game has made the level and play runs.
  play::Game& start();

  Asset<Template> prefab(const std::string& name) {
    return Asset<Template>(name, world.assets().load<Template>(name), &world.assets());
  }
  GameObject& make(const std::string& templateName, const Vector3& position,
                   const Quaternion& rotation = identityRotation());

  // Frames of 1/60 s covering `total` game seconds.
  void seconds(float total);
  // Frames of 1/60 s until `done` holds, for at most `limit` seconds; whether it held.
  template <class F>
  bool runUntil(F done, float limit = 5) {
    for (int frame = 0; frame < static_cast<int>(limit * 60) && !done(); ++frame) world.frame();
    return done();
  }
  // A press and release of the pointer, seen during the next frame, which is run.
  void tapAt(Vector2 pixel);

  // Scenery and props, static unless they are given a body.
  static GameObject& box(const std::string& name, const Vector3& position, const Vector3& size);
  static GameObject& ball(const std::string& name, const Vector3& position, float radius, float mass);
  // A standing zombie (not started: it neither walks nor idles), with a capsule of radius 0.35.
  GameObject& zombieAt(const Vector3& position);

  static flow::GameManager& manager() { return *flow::GameManager::ins; }
  static play::Game& game() { return *play::Game::ins; }
  static play::Level& level() { return *play::Game::ins->level; }
  static Camera& camera() { return *Camera::main(); }
  static combat::MissileManager& launcher() { return *camera().getComponent<combat::MissileManager>(); }
  static std::vector<combat::Missile*> missiles() { return findObjectsOfType<combat::Missile>(); }
  // The objects of that name at the top of the scene, as effect instances are made.
  static std::vector<GameObject*> roots(const std::string& name);
  RecordingAudio& audio();
  // How often the clip was asked to play, and at which volumes.
  std::vector<float> volumesOf(const std::string& clip);

  DataFolder data{"combat-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
  TestWorld world{{"Combat"}, BRIMHOLLOW_COMBAT_FIXTURES};
};

}  // namespace bh::test
