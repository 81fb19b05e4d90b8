#include "combat/Block.h"

#include <glm/geometric.hpp>

#include "flow/GameManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "play/Game.h"

namespace bh::combat {
namespace {

// Units per second: above the first a block is knocked for good, above the second it is moving.
constexpr float knockedSpeed = 1.3f;
constexpr float movingSpeed = 0.15f;
constexpr Color knockedColor{0.7f, 0.7f, 0.7f, 1};
constexpr Color movingColor{0, 0.8f, 0.5f, 1};

}  // namespace

void Block::Start() {
  rb = getComponent<Rigidbody>();
  bScoreAdded = false;
  play::Game::ins->addRequiredScore(1);
  look_ = gameObject().getComponentInChildren<MeshRenderer>();
  // Read from what is drawn, so an untouched block keeps sharing its material.
  if (look_) defaultColor = look_->drawnMaterial().color();
  bColorChanged = false;
}

void Block::FixedUpdate() {
  if (flow::GameManager::ins->gameState != flow::GameState::Running) return;
  if (!play::Game::ins->isMissileFired() || bScoreAdded) return;
  // A block without a body never moves as far as its colour is concerned.
  const float speed = rb ? glm::length(rb->velocity()) : 0;
  if (speed > knockedSpeed) {
    bScoreAdded = true;
    showKnocked();
    bColorChanged = true;
  } else if (speed > movingSpeed) {
    showColor(movingColor);
    bColorChanged = true;
  } else if (bColorChanged) {
    showColor(defaultColor);
    bColorChanged = false;
  }
}

void Block::OnTriggerEnter(Collider& other) {
  if (!bScoreAdded && other.gameObject().compareTag("PlatformEnd")) play::Game::ins->OnPlatformEnd();
}

void Block::showKnocked() {
  showColor(knockedColor);
  if (look_) {
    look_->material().setFloat("_Metallic", 0.2f);
    look_->material().setFloat("_Glossiness", 0);
  }
}

// The state is kept with or without a renderer to show it on.
void Block::showColor(const Color& color) {
  if (look_) look_->material().setColor(color);
}

BH_COMPONENT(Block)

}  // namespace bh::combat
