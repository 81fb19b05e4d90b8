#pragma once
// What the autoplayer sees at the end of a frame, as a player sees the screen: the zombies, barrels
// and crates in view with where they are and how they have been moving, and the bins at the end of
// the conveyors. Motion is judged from the positions of recent frames, not read from the game.
#include <deque>
#include <vector>

#include "autoplay/WorldBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"

namespace bh::autoplay {

struct Seen {
  Ref<GameObject> object;
  Vector3 position{0, 0, 0};
  // Units per second over the last fifth of a second (zero until it has been seen that long).
  Vector3 velocity{0, 0, 0};
  // A crate once seen thrown faster than a belt carries it: it no longer counts at a bin.
  bool knocked = false;

  Vector3 positionIn(float seconds) const { return position + velocity * seconds; }
};

class Sight {
public:
  // Forgets every track (a new scene).
  void clear();
  // Looks again at the loaded scene through the camera at game time `time`.
  void look(const Camera& eye, double time);

  const std::vector<Seen>& zombies() const { return zombies_; }
  const std::vector<Seen>& barrels() const { return barrels_; }
  const std::vector<Seen>& crates() const { return crates_; }
  const std::vector<WorldBox>& bins() const { return bins_; }
  // Crates seen at the start of the level, the share the bins may take being counted from them.
  int cratesAtStart() const { return cratesAtStart_; }
  // Crates over a bin that were never seen hit: those the bins have taken.
  int cratesInBins() const;

private:
  struct Sample {
    double time;
    Vector3 position;
  };
  struct Track {
    Ref<GameObject> object;
    std::deque<Sample> samples;
    bool knocked = false;
  };

  Seen follow(GameObject& object, double time);

  std::vector<Track> tracks_;
  std::vector<Seen> zombies_, barrels_, crates_;
  std::vector<WorldBox> bins_;
  int cratesAtStart_ = -1;
};

// On the screen and in front of the camera.
bool inView(const Camera& eye, const Vector3& point);

}  // namespace bh::autoplay
