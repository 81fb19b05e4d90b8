#pragma once
// What can be checked of a level template before anyone plays it: the template check the game
// makes, every zombie standing on the navigation mesh where the file puts it, a path from each
// free zombie to the level's ZombieTarget, and every block on a conveyor riding it into a
// "PlatformEnd". The level is made in the engine's current scene (give it an empty one).
#include <string>
#include <vector>

#include "platform/assets/Template.h"

namespace bh::autoplay {

struct LevelSurvey {
  int zombies = 0;
  int supply = 0;
  // Each names the template and what is wrong; empty when the level can be played.
  std::vector<std::string> problems;
  // The template check failed: the game would not make the level at all.
  bool refused = false;
};

LevelSurvey surveyLevel(const Template& level);

}  // namespace bh::autoplay
