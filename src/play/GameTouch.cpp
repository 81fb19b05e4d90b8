// Game's look at the first touch in each physics step: a touch away from the screen's controls
// starts a waiting level and clears the start-up controls. Launching is the launcher's own.
#include "flow/GameManager.h"
#include "flow/ScreenObjects.h"
#include "platform/input/Input.h"
#include "play/Game.h"

namespace bh::play {

using flow::childAt;

namespace {

Vector3 onScreen(const Touch& touch) { return {touch.position.x, touch.position.y, 0}; }

}  // namespace

// Input goes first, so the level-end check sees a game state that this step's touch has just
// changed.
void Game::FixedUpdate() {
  checkInput();
  checkLevelEndWhenDue();
}

void Game::checkInput() {
  flow::GameManager& manager = *flow::GameManager::ins;
  if (!flow::isPlayState(manager.gameState)) return;
  // The flags describe one step only; without the reset a press would be handled again in the next
  // one.
  clicked = released = moved = false;
  if (Input::touchCount() > 0) readTouch(Input::getTouch(0));
  if (clicked) {
    // A press on a control drops every flag and returns before the level can start or the start-up
    // controls go.
    if (manager.IsPointerOverUIObject()) {
      clicked = released = moved = false;
      return;
    }
    if (manager.gameState == flow::GameState::StartRunning) manager.OnGameStarted();
    hideStartupUI();
  } else if (moved) {
    // A drag off the controls hides the start-up controls too, but only a new press starts a
    // waiting level.
    if (manager.IsPointerOverUIObject()) clicked = released = moved = false;
    else hideStartupUI();
  } else if (released && manager.IsPointerOverUIObject()) {
    clicked = released = moved = false;
  }
}

// Turns the touch phase into flags and a screen position with z at 0. A stationary or cancelled
// touch sets no flag, so checkInput does nothing more with it.
void Game::readTouch(const Touch& touch) {
  switch (touch.phase) {
    case TouchPhase::Began:
      clicked = true;
      released = false;
      clickPos = previousPos = onScreen(touch);
      break;
    case TouchPhase::Moved:
      moved = true;
      movePos = onScreen(touch);
      break;
    case TouchPhase::Ended:
      clicked = false;
      released = true;
      releasePos = onScreen(touch);
      break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled: break;
  }
}

void Game::hideStartupUI() {
  // Later presses and drags stop here, which spares looking up the three controls each time.
  if (startupUIHidden) return;
  startupUIHidden = true;
  GameObject& canvas = flow::GameManager::ins->canvas.require();
  for (const char* control : {"ShopButton", "SettingsButton", "StartText"}) childAt(canvas, control).setActive(false);
}

}  // namespace bh::play
