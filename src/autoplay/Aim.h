#pragma once
// Choosing a shot: where to press so that the missile meets a zombie (or a crowd of them, or a
// barrel among them, or a crate heading for a bin) where it will be when the missile arrives. Each
// candidate is led: the flight time is estimated from the launch speed along the ray, the target's
// place then from its motion, and the two are iterated; the press that would meet it is then played
// through the flight model against the scenery and every zombie's predicted place, and scored by the
// zombies it is expected to kill.
#include <functional>
#include <optional>
#include <vector>

#include "autoplay/Flight.h"
#include "autoplay/Sight.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"

namespace bh::autoplay {

// What a player learns of the blasts.
struct BlastRules {
  float killRadius = 2.9f;     // zombies this close to the impact fall
  float barrelReach = 3;       // barrels this close to it go off
  float barrelKillRadius = 4;  // and fell the zombies this close to them
};

// A zombie a missile in flight is expected to fell, until shortly after it lands.
struct Claim {
  Ref<GameObject> zombie;
  float chance = 0;
  double until = 0;
};

struct Shot {
  Vector2 pixel{0, 0};
  float value = 0;    // zombies expected to fall (claimed ones count for what is left of them), crates saved
  float seconds = 0;  // from the press to the impact
  std::vector<Claim> kills;
};

struct AimContext {
  const Camera* eye = nullptr;
  const Sight* sight = nullptr;
  // The types the next launch may be, equally likely.
  std::vector<MissileModel> models;
  BlastRules rules;
  std::vector<Claim> claims;
  // From deciding to the missile's first move: the press lands on the next frame.
  float latency = 0;
  double now = 0;
  int screenWidth = 0, screenHeight = 0;
  // False where a press would land on a control (or off the screen).
  std::function<bool(Vector2)> pressable;
  // Crates sooner at a bin than this are worth a missile, and worth a zombie once they are
  // `crateRamp` seconds nearer: until then zombies come first, as clearing the level saves them all.
  float crateHorizon = 4, crateRamp = 2;
  // Crates that may still fall into the bins before the level is lost: the soonest of them are let go.
  int spareCrates = 0;
  // False while every missile left is needed for the zombies.
  bool crateShots = true;
};

std::optional<Shot> bestShot(const AimContext& context);

}  // namespace bh::autoplay
