#include "autoplay/Sight.h"

#include <algorithm>

#include "combat/Block.h"
#include "combat/Explodable.h"
#include "platform/core/Screen.h"
#include "zombies/ZombieAI.h"

namespace bh::autoplay {
namespace {

// How far back motion is judged, and how long a track keeps its samples.
constexpr double motionWindow = 0.2;
// Faster than any belt: a crate seen moving so has been hit.
constexpr float thrownSpeed = 2.0f;

}  // namespace

bool inView(const Camera& eye, const Vector3& point) {
  const Vector3 screen = eye.worldToScreenPoint(point);
  return screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x <= static_cast<float>(Screen::width()) &&
         screen.y <= static_cast<float>(Screen::height());
}

int Sight::cratesInBins() const {
  int taken = 0;
  for (const Seen& crate : crates_)
    if (!crate.knocked && std::any_of(bins_.begin(), bins_.end(), [&](const WorldBox& bin) {
          return bin.containsFlat(crate.position, 0) && crate.position.y < bin.high.y + 1;
        }))
      ++taken;
  return taken;
}

void Sight::clear() {
  tracks_.clear();
  zombies_.clear();
  barrels_.clear();
  crates_.clear();
  bins_.clear();
  cratesAtStart_ = -1;
}

Seen Sight::follow(GameObject& object, double time) {
  const Ref<GameObject> reference(object);
  auto track =
      std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& kept) { return kept.object == reference; });
  if (track == tracks_.end()) track = tracks_.insert(tracks_.end(), Track{reference, {}, false});
  const Vector3 position = object.transform().position();
  // Out of sight for a while: its motion is judged afresh.
  if (!track->samples.empty() && time - track->samples.back().time > motionWindow) track->samples.clear();
  track->samples.push_back({time, position});
  while (track->samples.size() > 2 && time - track->samples[1].time >= motionWindow) track->samples.pop_front();
  Seen seen{reference, position, Vector3(0), false};
  const Sample& oldest = track->samples.front();
  if (time - oldest.time > 1e-6) seen.velocity = (position - oldest.position) / static_cast<float>(time - oldest.time);
  if (track->samples.size() >= 2) {
    const Sample& previous = track->samples[track->samples.size() - 2];
    const double step = time - previous.time;
    if (step > 1e-6 && glm::distance(position, previous.position) / step > thrownSpeed) track->knocked = true;
  }
  seen.knocked = track->knocked;
  return seen;
}

void Sight::look(const Camera& eye, double time) {
  zombies_.clear();
  barrels_.clear();
  crates_.clear();
  for (zombies::ZombieAI* zombie : findObjectsOfType<zombies::ZombieAI>())
    if (!zombie->isDead && inView(eye, zombie->transform().position() + Vector3(0, 0.9f, 0)))
      zombies_.push_back(follow(zombie->gameObject(), time));
  // A barrel that went off is seen flying away; it is no longer one to shoot at.
  for (combat::Explodable* barrel : findObjectsOfType<combat::Explodable>())
    if (!barrel->isExploded() && inView(eye, barrel->transform().position()))
      barrels_.push_back(follow(barrel->gameObject(), time));
  for (combat::Block* crate : findObjectsOfType<combat::Block>()) crates_.push_back(follow(crate->gameObject(), time));
  if (cratesAtStart_ < 0) cratesAtStart_ = static_cast<int>(crates_.size());
  // Tracks of what is gone go too.
  std::erase_if(tracks_, [](const Track& track) { return !track.object; });
  bins_.clear();
  for (GameObject* bin : GameObject::findAllWithTag("PlatformEnd"))
    if (auto box = boxOf(*bin)) bins_.push_back(*box);
}

}  // namespace bh::autoplay
