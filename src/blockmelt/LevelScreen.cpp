/*
 * Draws the level's screen afresh in each GUI pass and acts on its buttons in that same pass.
 * OnGUI takes the current GlobalLogic, draws the bar and then at most one panel: the result once
 * it is latched, otherwise the menu if it is open. Rectangles come from LevelLayout and looks from
 * stylesFor, both scaled by the same unit. The menu flag belongs to GlobalLogic, where it also
 * holds back throws, so the buttons here write it there.
 */
#include "blockmelt/LevelScreen.h"

#include <string>

#include "blockmelt/BombThrower.h"
#include "blockmelt/GlobalLogic.h"
#include "blockmelt/LevelLayout.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/gui/Gui.h"

namespace bh::blockmelt {
namespace {

// The house styles at the screen's scale.
struct Styles {
  gui::Style bar, label, heading, value, button;
};

// Starts from the skin's own styles and overrides parts of them. heading and value are copies of
// label, so they take its colour and size as set up to that point; a change to label meant for all
// three has to come before the copies.
Styles stylesFor(float u) {
  Styles styles;
  styles.bar = gui::Skin::boxStyle();
  styles.bar.background = {0.08f, 0.06f, 0.05f, 0.72f};
  styles.bar.cornerRadius = 8 * u;
  styles.label = gui::Skin::labelStyle();
  styles.label.fontSize = 18 * u;
  styles.label.alignment = ui::TextAnchor::MiddleLeft;
  styles.label.textColor = {1, 0.93f, 0.82f, 1};
  styles.heading = styles.label;
  styles.heading.fontSize = 28 * u;
  styles.heading.alignment = ui::TextAnchor::MiddleCenter;
  styles.value = styles.label;
  styles.value.alignment = ui::TextAnchor::MiddleCenter;
  styles.button = gui::Skin::buttonStyle();
  styles.button.fontSize = 18 * u;
  styles.button.cornerRadius = 8 * u;
  styles.button.background = {0.85f, 0.38f, 0.14f, 0.95f};
  styles.button.hoverBackground = {0.95f, 0.48f, 0.2f, 1};
  styles.button.activeBackground = {0.65f, 0.26f, 0.08f, 1};
  styles.button.textColor = {1, 1, 1, 1};
  return styles;
}

float screenWidth() { return static_cast<float>(Screen::width()); }
float screenHeight() { return static_cast<float>(Screen::height()); }

// The rolled-up score, and what melted bodies have queued for the roll-up at the level's end.
std::string scoreText(const GlobalLogic& logic) {
  std::string text = "Score: " + std::to_string(logic.score);
  // to_string writes a minus sign but no plus, hence the two cases: a score of 120 reads "Score:
  // 120  +30" with 30 queued and "Score: 120  -30" with -30. An empty queue adds nothing.
  if (logic.queuedScore > 0) text += "  +" + std::to_string(logic.queuedScore);
  if (logic.queuedScore < 0) text += "  " + std::to_string(logic.queuedScore);
  return text;
}

int currentBuildIndex() { return SceneManager::current().activeScene().buildIndex(); }

// The part of `rect` from `from` to `to` of its width.
gui::Rect slice(const gui::Rect& rect, float from, float to) {
  // For a rectangle at x 10 and 300 wide, 0.34 to 0.67 starts at 112 and is 99 wide.
  return {rect.x + rect.width * from, rect.y, rect.width * (to - from), rect.height};
}

}  // namespace

void LevelScreen::Start() { thrower_ = findObjectOfType<BombThrower>(); }

void LevelScreen::OnGUI() {
  GlobalLogic* logic = GlobalLogic::Instance.get();
  if (!logic) return;
  const float width = screenWidth(), height = screenHeight();
  drawBar(*logic, width, height);
  // The queue must be empty too, so the result waits until the roll-up has moved the last points
  // into the score.
  if (!resultShown && logic->finished && logic->queuedScore == 0) showResult(*logic);
  // Tested after the latch above, so the result appears in the very pass that sets it, and it
  // takes precedence over an open menu.
  if (resultShown) drawResult(*logic, width, height);
  else if (logic->inGameMenu) drawMenu(*logic, width, height);
}

void LevelScreen::showResult(const GlobalLogic& logic) {
  resultShown = true;
  log::info(std::string(logic.levelPoints >= logic.requiredScore ? "Level complete" : "Try again") + ": " +
            std::to_string(logic.levelPoints) + " points of " + std::to_string(logic.requiredScore));
}

void LevelScreen::drawBar(GlobalLogic& logic, float width, float height) {
  const Styles styles = stylesFor(LevelLayout::unit(width, height));
  const gui::Rect bar = LevelLayout::hudBar(width, height);
  gui::box(bar, {}, styles.bar);
  const gui::Rect button = LevelLayout::menuButton(width, height);
  // Starts 0.3 of the bar's height in from the left and ends at the menu button's left edge; the
  // three labels share this width.
  const gui::Rect text = {bar.x + bar.height * 0.3f, bar.y, button.x - bar.x - bar.height * 0.3f, bar.height};
  // A level without a thrower shows 0 bombs.
  const int throwsLeft = thrower_ ? thrower_->throwsLeft() : 0;
  gui::label(slice(text, 0, 0.34f), "Bombs: " + std::to_string(throwsLeft), styles.label);
  gui::label(slice(text, 0.34f, 0.67f), scoreText(logic), styles.label);
  gui::label(slice(text, 0.67f, 1), "Target: " + std::to_string(logic.requiredScore), styles.label);
  // From here on the result panel takes the menu's place, so the bar offers no button for it.
  if (resultShown) return;
  if (gui::button(button, logic.inGameMenu ? "Resume" : "Menu", styles.button)) logic.inGameMenu = !logic.inGameMenu;
}

void LevelScreen::drawMenu(GlobalLogic& logic, float width, float height) {
  const Styles styles = stylesFor(LevelLayout::unit(width, height));
  const gui::Rect around = LevelLayout::panel(width, height);
  gui::box(around, {}, styles.bar);
  gui::label({around.x, around.y, around.width, around.height * 0.3f}, "Paused", styles.heading);
  // The last argument is the number of buttons in the stack and must match those drawn here, since
  // panelButton places the rows up from the panel's bottom.
  if (gui::button(LevelLayout::panelButton(width, height, 0, 3), "Resume", styles.button)) logic.inGameMenu = false;
  if (gui::button(LevelLayout::panelButton(width, height, 1, 3), "Restart", styles.button)) retry();
  if (gui::button(LevelLayout::panelButton(width, height, 2, 3), "Title", styles.button)) title();
}

void LevelScreen::drawResult(const GlobalLogic& logic, float width, float height) {
  const Styles styles = stylesFor(LevelLayout::unit(width, height));
  const gui::Rect around = LevelLayout::panel(width, height);
  gui::box(around, {}, styles.bar);
  // Reaching the target exactly counts as cleared: 500 of 500 is complete. showResult logs by the
  // same test, so the two must change together.
  const bool cleared = logic.levelPoints >= logic.requiredScore;
  gui::label({around.x, around.y, around.width, around.height * 0.22f}, cleared ? "Level complete" : "Try again",
             styles.heading);
  gui::label({around.x, around.y + around.height * 0.18f, around.width, around.height * 0.14f},
             "Points: " + std::to_string(logic.levelPoints) + " of " + std::to_string(logic.requiredScore),
             styles.value);
  const bool next = hasNextLevel();
  // With a next level the rows are Retry 0, Next level 1 and Title 2; without one, Title moves up
  // to row 1 of two.
  const int rows = next ? 3 : 2;
  int row = 0;
  if (gui::button(LevelLayout::panelButton(width, height, row++, rows), "Retry", styles.button)) retry();
  // When next is false the right side is not evaluated, so row does not advance and no gap is left
  // above Title.
  if (next && gui::button(LevelLayout::panelButton(width, height, row++, rows), "Next level", styles.button))
    nextLevel();
  if (gui::button(LevelLayout::panelButton(width, height, row, rows), "Title", styles.button)) title();
}

void LevelScreen::retry() { SceneManager::current().reloadCurrent(); }

void LevelScreen::nextLevel() {
  // Tested again because scripts may call this without the button, which is drawn only when there
  // is a next level.
  if (hasNextLevel()) SceneManager::loadScene(currentBuildIndex() + 1);
}

void LevelScreen::title() { SceneManager::loadScene(0); }

bool LevelScreen::hasNextLevel() const {
  const int index = currentBuildIndex();
  // In a build list of 5 scenes, index 3 has a next one and index 4 does not. A negative index has
  // none either; without that test, -1 would lead to scene 0.
  return index >= 0 && index + 1 < static_cast<int>(SceneManager::current().buildList().size());
}

BH_COMPONENT(LevelScreen)

}  // namespace bh::blockmelt
