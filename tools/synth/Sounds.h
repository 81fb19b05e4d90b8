#pragma once
// Every sound the game ships, by asset name under sounds/ ("coin" is sounds/coin.wav).
#include <functional>
#include <string>
#include <vector>

#include "Wave.h"

namespace synth {

struct Sound {
  std::string name;
  std::function<Wave()> make;
};

const std::vector<Sound>& gameSounds();

}  // namespace synth
