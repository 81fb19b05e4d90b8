#pragma once
// The game screen's state. The numbers are part of the scene files (the state is a setting of the
// game-screen object) and of the checks that test sets of states.
#include <cstdint>

#include "platform/core/ComponentRegistry.h"

namespace bh::flow {

enum class GameState : std::int32_t {
  Paused = 0,
  Loading = 1,
  Startup = 2,
  StartRunning = 3,
  Running = 4,
  LevelCompletedAnimation = 5,
  LevelCompleted = 6,
  LevelFailedAnimation = 7,
  LevelFailed = 8,
  QuitGameWindow = 9,
  LoadingLevel = 10,
  MessageDialog = 11,
  ConfirmationDialog = 12,
  AllLevelsCompleted = 13
};

// Touch input is read, and the shop and settings windows pause, only in these.
constexpr bool isPlayState(GameState state) { return state == GameState::StartRunning || state == GameState::Running; }

constexpr bool isLevelEndedState(GameState state) {
  return state == GameState::LevelCompletedAnimation || state == GameState::LevelCompleted ||
         state == GameState::LevelFailedAnimation || state == GameState::LevelFailed;
}

}  // namespace bh::flow

BH_ENUM_NAMES(bh::flow::GameState, {{"Paused", bh::flow::GameState::Paused},
                                    {"Loading", bh::flow::GameState::Loading},
                                    {"Startup", bh::flow::GameState::Startup},
                                    {"StartRunning", bh::flow::GameState::StartRunning},
                                    {"Running", bh::flow::GameState::Running},
                                    {"LevelCompletedAnimation", bh::flow::GameState::LevelCompletedAnimation},
                                    {"LevelCompleted", bh::flow::GameState::LevelCompleted},
                                    {"LevelFailedAnimation", bh::flow::GameState::LevelFailedAnimation},
                                    {"LevelFailed", bh::flow::GameState::LevelFailed},
                                    {"QuitGameWindow", bh::flow::GameState::QuitGameWindow},
                                    {"LoadingLevel", bh::flow::GameState::LoadingLevel},
                                    {"MessageDialog", bh::flow::GameState::MessageDialog},
                                    {"ConfirmationDialog", bh::flow::GameState::ConfirmationDialog},
                                    {"AllLevelsCompleted", bh::flow::GameState::AllLevelsCompleted}})
