/*
 * Builds plates, blocks and balls with real colliders, then drives the world in fixed 1/60 s
 * frames. Blocks and balls are lifted by half their height, so they start resting on the level of
 * the given point instead of sunk into it.
 */
#include "MeltFixture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace bh::test {

blockmelt::GlobalLogic& MeltFixture::logic(const std::string& name) {
  return GameObject::create(name).addComponent<blockmelt::GlobalLogic>();
}

blockmelt::BlockMelt& MeltFixture::plate(blockmelt::GlobalLogic* scorer, const Vector3& centre) {
  GameObject& made = GameObject::create("Plate");
  made.setStatic(true);
  made.transform().setPosition(centre);
  made.transform().setLocalScale({4, 0.2f, 4});
  made.addComponent<BoxCollider>();
  auto& melt = made.addComponent<blockmelt::BlockMelt>();
  melt.globalLogic = scorer;
  return melt;
}

Rigidbody& MeltFixture::block(int layer, const Vector3& scale, const Quaternion& rotation, const Vector3& at) {
  GameObject& made = GameObject::create("Block");
  made.setLayer(layer);
  // Turning the scale vector swaps its axes: (1, 2, 3) turned 90 degrees about z gives an extent
  // of (2, 1, 3), so the lift is 0.5. At other angles this is not the box's true height.
  const Vector3 extent = glm::abs(rotation * scale);
  made.transform().setPosition(at + Vector3(0, extent.y * 0.5f, 0));
  made.transform().setRotation(rotation);
  made.transform().setLocalScale(scale);
  made.addComponent<BoxCollider>();
  return made.addComponent<Rigidbody>();
}

Rigidbody& MeltFixture::sphere(int layer, const Vector3& scale, const Vector3& at) {
  GameObject& made = GameObject::create("Sphere");
  made.setLayer(layer);
  // The lift follows the largest axis: scale (1, 3, 2) gives 1.5. The collider keeps its local
  // radius of 0.5, as the transform already carries the scale.
  const float radius = 0.5f * std::max({scale.x, scale.y, scale.z});
  made.transform().setPosition(at + Vector3(0, radius, 0));
  made.transform().setLocalScale(scale);
  made.addComponent<SphereCollider>().setRadius(0.5f);
  return made.addComponent<Rigidbody>();
}

void MeltFixture::clearScene() {
  const std::vector<GameObject*> roots = sceneRoots();
  for (GameObject* root : roots) destroy(*root);
  world.frame();
}

void MeltFixture::seconds(float total) {
  // Rounded, not cut off; a total under 1/120 s runs no frame.
  const int frames = static_cast<int>(std::lround(total * 60));
  for (int i = 0; i < frames; ++i) world.frame();
}

}  // namespace bh::test
