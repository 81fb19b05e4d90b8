#pragma once
// Procedural pose clips. Our characters are built from primitive parts, so a clip does not store
// keyframes: each channel moves one part's local pose by a shape over the clip's time.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace bh {

// Offsets from a part's rest pose: `move` in its parent's units, `turn` in Euler degrees.
struct PartPose {
  Vector3 move{0, 0, 0};
  Vector3 turn{0, 0, 0};
};

// One offset per part of the controller, plus `whole`, which moves the figure as one about the
// animated object's origin (its feet): falls and lurches.
struct Pose {
  std::vector<PartPose> parts;
  PartPose whole;
  void reset(std::size_t partCount);
  // this = this * (1 - weight) + other * weight
  void blendTowards(const Pose& other, float weight);
  void add(const Pose& other);
};

enum class Motion {
  Swing,  // to and fro about the rest pose: sin(2π (cycles·t + phase))
  Bob,    // out to the full amount and back: (1 - cos(2π (cycles·t + phase))) / 2
  Lean,   // eases into the full amount between start and end, then holds
  Fall,   // accelerates into the full amount between start and end (a body hitting the ground)
};

struct PoseChannel {
  int part = -1;  // index into the controller's parts; -1 moves the whole figure
  Motion motion = Motion::Swing;
  Vector3 move{0, 0, 0};  // the full amount of the motion
  Vector3 turn{0, 0, 0};
  float cycles = 1;  // periods per clip (swing, bob)
  float phase = 0;   // in periods
  float start = 0;   // normalised clip time (lean, fall)
  float end = 1;

  float shape(float normalizedTime) const;
};

struct PoseClip {
  float duration = 1;  // seconds
  bool loop = true;    // a clip that does not loop holds its last pose
  std::vector<PoseChannel> channels;

  // Normalised time of a clip played for `seconds`.
  float normalizedAt(double seconds) const;
  // Adds the clip's offsets at normalised time `t` (0..1) to `pose`.
  void sample(float t, Pose& pose) const;
};

}  // namespace bh
