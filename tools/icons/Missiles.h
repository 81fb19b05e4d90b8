#pragma once
// Missile pictures: one drawing, pointing up and to the right, varied by its look.
#include <string>
#include <vector>

#include "Raster.h"

namespace icons {

enum class NoseShape { Pointed, Blunt, Triple, Dome };
enum class Marking { Band, Stripes, Trefoil };

struct MissileLook {
  std::string name;
  Rgba body, nose, fins, accent;
  float halfWidth = 22;  // of the body
  float bodyTop = 92;    // where the nose meets the body, pointing up
  float finSweep = 30;   // how far the side fins reach out
  NoseShape noseShape = NoseShape::Pointed;
  Marking marking = Marking::Band;
};

// The plain missile of the counters, then the six of the shop.
const std::vector<MissileLook>& missileLooks();
void drawMissile(Picture& picture, const MissileLook& look);

}  // namespace icons
