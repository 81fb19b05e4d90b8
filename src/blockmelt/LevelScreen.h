#pragma once
// The block-melt level's screen, drawn with the immediate-mode GUI: a bar with the throws left, the
// rolled-up score counting up and the level's target; the in-game menu while it is open; and, once
// the level is finished and its points have rolled up, the result with retry, next level and title.
#include "blockmelt/BombThrower.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::blockmelt {

class GlobalLogic;

class LevelScreen final : public Behaviour {
public:
  // Set once the result is up; it stays, even if a late melt queues points again.
  bool resultShown = false;

  void Start() override;
  void OnGUI() override;

  // What the buttons do; public for scripts and tests.
  void retry();
  void nextLevel();
  void title();
  // The scene after this one in the build list is a level to go to.
  bool hasNextLevel() const;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("resultShown", &LevelScreen::resultShown)
        .method("retry", &LevelScreen::retry)
        .method("nextLevel", &LevelScreen::nextLevel)
        .method("title", &LevelScreen::title)
        .method("hasNextLevel", &LevelScreen::hasNextLevel);
  }

private:
  // Latches the result and logs it, once.
  void showResult(const GlobalLogic& logic);
  void drawBar(GlobalLogic& logic, float width, float height);
  void drawMenu(GlobalLogic& logic, float width, float height);
  void drawResult(const GlobalLogic& logic, float width, float height);

  // The level's thrower, found before the first frame, whose throws the bar counts.
  Ref<BombThrower> thrower_;
};

}  // namespace bh::blockmelt
