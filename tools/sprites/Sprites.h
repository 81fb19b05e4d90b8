#pragma once
// The effect textures the build draws: flip-book sheets of a fireball and a smoke puff (4 × 2
// cells), a beam that tiles along its length, a slash crescent and a leaf.
#include <string>
#include <vector>

#include "Sheet.h"

namespace sprites {

struct Sprite {
  std::string name;  // the PNG's file name without extension
  Sheet sheet;
};

Sheet fireballSheet();
Sheet smokeSheet();
Sheet beamStrip();
Sheet slashCrescent();
Sheet leaf();

std::vector<Sprite> effectSprites();

}  // namespace sprites
