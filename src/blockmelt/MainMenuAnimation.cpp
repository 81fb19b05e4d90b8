#include "blockmelt/MainMenuAnimation.h"

#include <cmath>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace bh::blockmelt {

namespace {
const Vector3 rainCentre{0, 12, 0};
constexpr float rainDelay = 11;
constexpr float rainInterval = 0.025f;
constexpr float fullSpeed = 0.0055f;
}  // namespace

void MainMenuAnimation::Awake() {
  startRoutine(*this, DoBlockRain());
  colourMaterials.clear();
  for (const Color& colour : colours) colourMaterials.push_back(std::make_shared<Material>("Standard", colour));
  makeBlocks();
}

void MainMenuAnimation::makeBlocks() {
  const Template& prefab = *blockPrefab;
  for (int index = 0; index < blockCount; ++index) {
    GameObject& block = instantiate(prefab, Vector3(0), Random::rotationUniform());
    block.setActive(false);
    if (!colourMaterials.empty()) {
      const auto pick = Random::range(0, static_cast<std::int32_t>(colourMaterials.size()));
      block.transform().child(0).gameObject().getComponent<MeshRenderer>()->setSharedMaterial(
          colourMaterials[static_cast<std::size_t>(pick)]);
    }
    Rigidbody* body = block.getComponent<Rigidbody>();
    blocks.emplace_back(&block);
    blockRigidbodies.emplace_back(body);
    // A block resting on the surface must stay awake, or its contact would stop melting it.
    body->setSleepThreshold(0);
  }
}

void MainMenuAnimation::Start() { startRoutine(*this, driveMeltingSpeed()); }

int MainMenuAnimation::firstHiddenBlock() const {
  for (std::size_t index = 0; index < blocks.size(); ++index)
    if (blocks[index] && !blocks[index]->activeSelf()) return static_cast<int>(index);
  return -1;
}

// The push and the turn reach the body only while its object is shown; they are given before it
// is, as the rain has always done, so a block falls from rest.
void MainMenuAnimation::drop(GameObject& block, Rigidbody& body) {
  const Vector3 offset = Random::insideUnitSphere();
  block.transform().setRotation(Random::rotationUniform());
  body.addForce(Random::insideUnitSphere() * 3.0f, ForceMode::Acceleration);
  body.addTorque(Random::insideUnitSphere() * 10.0f, ForceMode::Acceleration);
  block.transform().setPosition(rainCentre + offset * 6.0f);
  block.setActive(true);
}

Routine MainMenuAnimation::DoBlockRain() {
  co_await seconds(rainDelay);
  for (;;) {
    if (const int index = firstHiddenBlock(); index >= 0)
      drop(*blocks[static_cast<std::size_t>(index)], *blockRigidbodies[static_cast<std::size_t>(index)]);
    co_await seconds(rainInterval);
  }
}

Routine MainMenuAnimation::driveMeltingSpeed() {
  blockMelt->meltingSpeed = 0;
  co_await seconds(2);
  for (const Ref<Rigidbody>& body : blueBlocks)
    if (body) body->wakeUp();
  while (blockMelt->meltingSpeed < fullSpeed) {
    blockMelt->meltingSpeed += 0.000007f;
    co_await fixedStep();
  }
  co_await seconds(3);
  for (;;) {
    if (meltMode == 1) {
      co_await regrow();
    } else if (meltMode == 2) {
      co_await pause();
    } else if (std::fmod(Time::time(), 35.0f) == 0) {
      // Exact multiples only: the single clock hits every 35 s, the double one never quite a 51.1 s one.
      meltMode = 1;
    } else if (std::fmod(Time::timeAsDouble(), 51.1) == 0) {
      meltMode = 2;
    }
    co_await fixedStep();
  }
}

// A negative speed makes the blocks touching the surface grow.
Routine MainMenuAnimation::regrow() {
  while (blockMelt->meltingSpeed > -0.005f) {
    blockMelt->meltingSpeed -= 0.00005f;
    co_await fixedStep();
  }
  co_await seconds(1.5f);
  while (blockMelt->meltingSpeed < 0.005f) blockMelt->meltingSpeed += 0.00005f;
  meltMode = 0;
}

Routine MainMenuAnimation::pause() {
  blockMelt->meltingSpeed = 0;
  co_await seconds(4);
  blockMelt->meltingSpeed = fullSpeed;
  meltMode = 0;
}

BH_COMPONENT(MainMenuAnimation)

}  // namespace bh::blockmelt
