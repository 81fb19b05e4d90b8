/*
 * Sets up a portrait screen and the Combat scene, then gives the combat tests their pieces and
 * their clock. A test calls start() first, as the game it returns exists only once the scene is
 * loaded; pieces made afterwards join that scene. Time moves only through world.frame(), directly
 * or by way of seconds() and tapAt(). Sounds are read back from a recording backend.
 */
#include "CombatFixture.h"

#include <cmath>

#include "platform/assets/Instantiate.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace bh::test {

CombatFixture::CombatFixture() {
  world.assets().addFallback(Assets::defaultRoot());
  Screen::setSize(1080, 1920);
}

play::Game& CombatFixture::start() {
  EXPECT_TRUE(world.scenes().loadNow("Combat")) << testing::PrintToString(world.log().errors());
  // The level is checked only after this frame, so the scene's objects have had one to set
  // themselves up.
  world.frame();
  EXPECT_TRUE(play::Game::ins && play::Game::ins->level) << testing::PrintToString(world.log().errors());
  return *play::Game::ins;
}

GameObject& CombatFixture::make(const std::string& templateName, const Vector3& position, const Quaternion& rotation) {
  return instantiate(prefab(templateName), position, rotation);
}

void CombatFixture::seconds(float total) {
  const int frames = static_cast<int>(std::lround(total * 60));
  for (int i = 0; i < frames; ++i) world.frame();
}

void CombatFixture::tapAt(Vector2 pixel) {
  world.input().tap(pixel);
  // The tap is only queued until a frame runs, so its effects can be checked on return.
  world.frame();
}

// Has no Rigidbody, so it stays where it is put; the scale gives the collider its size.
GameObject& CombatFixture::box(const std::string& name, const Vector3& position, const Vector3& size) {
  GameObject& made = GameObject::create(name);
  made.transform().setPosition(position);
  made.transform().setLocalScale(size);
  made.addComponent<BoxCollider>();
  return made;
}

GameObject& CombatFixture::ball(const std::string& name, const Vector3& position, float radius, float mass) {
  GameObject& made = GameObject::create(name);
  made.transform().setPosition(position);
  // The radius goes on the collider and the scale stays at 1, so the radius is in world units.
  made.addComponent<SphereCollider>().setRadius(radius);
  made.addComponent<Rigidbody>().setMass(mass);
  return made;
}

GameObject& CombatFixture::zombieAt(const Vector3& position) {
  GameObject& zombie = make("templates/zombies/zombie", position);
  // Made running towards nothing; standing is what a blast may frighten.
  zombie.getComponent<zombies::ZombieAI>()->isMoving = false;
  return zombie;
}

std::vector<GameObject*> CombatFixture::roots(const std::string& name) {
  std::vector<GameObject*> found;
  for (GameObject* root : sceneRoots())
    if (root->name() == name && !root->destroyRequested()) found.push_back(root);
  return found;
}

RecordingAudio& CombatFixture::audio() {
  return *world.engine().findSystem<AudioSystem>()->backendAs<RecordingAudio>();
}

// One entry for each play of the clip, in the order recorded; empty if it was not played.
std::vector<float> CombatFixture::volumesOf(const std::string& clip) {
  std::vector<float> volumes;
  for (const RecordingAudio::Play& play : audio().plays())
    if (play.clip == clip) volumes.push_back(play.volume);
  return volumes;
}

}  // namespace bh::test
