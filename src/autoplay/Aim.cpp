#include "autoplay/Aim.h"

#include <algorithm>
#include <cmath>

#include "combat/Block.h"

namespace bh::autoplay {
namespace {

// Seconds a flight is followed for; further away nothing is hit that a player would aim at.
constexpr float longestFlight = 4;
// The flight is checked against the zombies this often: a missile moves about 0.2 units meanwhile.
constexpr float sampleStep = 0.01f;
constexpr float zombieRadius = 0.35f, zombieHeight = 1.8f, missileRadius = 0.15f;
// A contact is reported on the physics step after the one that stopped the missile.
constexpr float reportDelay = 0.02f;
// A claim lasts this much longer than the flight, so the blast has been seen.
constexpr float claimSlack = 0.3f;
// Among shots of nearly equal worth, one pressed in the middle half of the screen flies straight.
constexpr float steeredPenalty = 0.05f;
// A steered press counts only when its flight passes this close to what it aims at.
constexpr float passingDistance = 0.4f;

// Chance that a point spread around `distance` lies within `reach`.
float chanceWithin(float reach, float distance, float spread) {
  return 0.5f * (1 + std::erf((reach - distance) / (spread * std::sqrt(2.0f))));
}

// How far a zombie may be from where its motion puts it `seconds` ahead: zombies turn and stop.
float spreadOf(const Seen& zombie, float seconds) { return 0.3f + 0.3f * glm::length(zombie.velocity) * seconds; }

float distanceToZombie(const Vector3& point, const Vector3& feet) {
  const float low = feet.y + zombieRadius, high = feet.y + zombieHeight - zombieRadius;
  const Vector3 axisPoint{feet.x, std::clamp(point.y, low, high), feet.z};
  return glm::distance(point, axisPoint);
}

float closestTime(const Launch& launch, const MissileModel& model, const Vector3& point) {
  if (!model.falls) {
    const float speed2 = glm::dot(launch.velocity, launch.velocity);
    if (speed2 < 1e-9f) return 0;
    return std::clamp(glm::dot(point - launch.start, launch.velocity) / speed2, 0.0f, longestFlight);
  }
  float best = 0, nearest = glm::distance(launch.start, point);
  for (float seconds = 0.02f; seconds <= longestFlight; seconds += 0.02f) {
    const float distance = glm::distance(positionAt(launch, model, seconds), point);
    if (distance < nearest) nearest = distance, best = seconds;
  }
  return best;
}

Vector2 flat(const Vector3& screen) { return {screen.x, screen.y}; }

struct Impact {
  Vector3 point;
  float seconds;
  GameObject* hit;
};

class Marksman {
public:
  explicit Marksman(const AimContext& context) : context_(context), eye_(*context.eye), sight_(*context.sight) {}

  std::optional<Shot> best() {
    std::optional<Shot> best;
    for (const Target& target : targets())
      for (bool steered : {false, true}) {
        auto pixel = intercept(target, steered);
        if (!pixel || !context_.pressable(*pixel)) continue;
        Shot shot = evaluate(*pixel);
        if (steered) shot.value -= steeredPenalty;
        if (!best || shot.value > best->value) best = shot;
      }
    return best;
  }

private:
  using Target = std::function<Vector3(float seconds)>;

  std::vector<Target> targets() const {
    std::vector<Target> found;
    const auto& zombies = sight_.zombies();
    for (const Seen& zombie : zombies)
      for (float height : {0.5f, 1.5f})
        found.push_back(
            [&zombie, height](float seconds) { return zombie.positionIn(seconds) + Vector3(0, height, 0); });
    const float ahead = context_.latency + 0.8f;
    for (std::size_t i = 0; i < zombies.size(); ++i)
      for (std::size_t j = i + 1; j < zombies.size(); ++j)
        if (glm::distance(zombies[i].positionIn(ahead), zombies[j].positionIn(ahead)) < 2 * context_.rules.killRadius)
          found.push_back([&a = zombies[i], &b = zombies[j]](float seconds) {
            return (a.positionIn(seconds) + b.positionIn(seconds)) * 0.5f + Vector3(0, 0.5f, 0);
          });
    for (const Seen& barrel : sight_.barrels()) {
      const bool crowded = std::any_of(zombies.begin(), zombies.end(), [&](const Seen& zombie) {
        return glm::distance(zombie.positionIn(ahead), barrel.position) < context_.rules.barrelKillRadius + 1;
      });
      if (crowded) found.push_back([&barrel](float) { return barrel.position + Vector3(0, 0.6f, 0); });
    }
    for (const Seen& crate : sight_.crates())
      if (urgency(crate) > 0) found.push_back([&crate](float seconds) { return crate.positionIn(seconds); });
    return found;
  }

  // The press that would meet the target where it will be, iterating the flight time. Unsteered, the
  // press stays in the middle half of the screen (a target just outside it is met nearly as well
  // from its edge); steered, it may be anywhere, and only one whose flight passes the target counts.
  std::optional<Vector2> intercept(const Target& target, bool steered) const {
    const MissileModel& model = context_.models.front();
    float seconds = 0;
    Vector3 aim{0, 0, 0};
    std::optional<Vector2> pixel;
    for (int round = 0; round < 4; ++round) {
      aim = target(context_.latency + seconds);
      pixel = pixelFor(aim, model, steered);
      if (!pixel) return std::nullopt;
      seconds = closestTime(launchFrom(eye_, *pixel, model, context_.screenWidth), model, aim);
    }
    const bool inMiddle = steeringSide(pixel->x, context_.screenWidth) == 0;
    if (steered == inMiddle) return std::nullopt;
    if (steered) {
      const Launch launch = launchFrom(eye_, *pixel, model, context_.screenWidth);
      if (glm::distance(positionAt(launch, model, closestTime(launch, model, aim)), aim) > passingDistance)
        return std::nullopt;
    }
    return pixel;
  }

  // Corrects the press until the free flight passes through the point on the screen.
  std::optional<Vector2> pixelFor(const Vector3& point, const MissileModel& model, bool steered) const {
    const Vector3 wanted = eye_.worldToScreenPoint(point);
    if (wanted.z <= 0) return std::nullopt;
    const int width = context_.screenWidth;
    const auto middleLow = static_cast<float>(width / 2 - width / 4),
               middleHigh = static_cast<float>(width / 4 + width / 2);
    Vector2 pixel = flat(wanted);
    for (int round = 0; round < 6; ++round) {
      if (!steered) pixel.x = std::clamp(pixel.x, middleLow, middleHigh);
      const Launch launch = launchFrom(eye_, pixel, model, width);
      const Vector3 passes = positionAt(launch, model, closestTime(launch, model, point));
      const Vector2 error = flat(wanted) - flat(eye_.worldToScreenPoint(passes));
      if (glm::length(error) < 0.5f) break;
      pixel += error;
    }
    if (!steered) pixel.x = std::clamp(pixel.x, middleLow, middleHigh);
    if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y)) return std::nullopt;
    return pixel;
  }

  Shot evaluate(Vector2 pixel) const {
    Shot shot;
    shot.pixel = pixel;
    const float share = 1.0f / static_cast<float>(context_.models.size());
    for (const MissileModel& model : context_.models) {
      const auto impact = impactOf(launchFrom(eye_, pixel, model, context_.screenWidth), model);
      if (!impact) continue;
      score(*impact, share, shot);
    }
    return shot;
  }

  // The first thing the flight meets: a zombie where it will be then, else the scenery.
  std::optional<Impact> impactOf(const Launch& launch, const MissileModel& model) const {
    const auto ground = landing(launch, model, longestFlight);
    const float end = ground ? ground->seconds : longestFlight;
    for (float seconds = 0; seconds <= end; seconds += sampleStep) {
      const Vector3 at = positionAt(launch, model, seconds);
      for (const Seen& zombie : sight_.zombies())
        if (distanceToZombie(at, zombie.positionIn(context_.latency + seconds)) < zombieRadius + missileRadius)
          return Impact{at, seconds, zombie.object.get()};
    }
    if (!ground) return std::nullopt;
    return Impact{ground->point, ground->seconds, ground->hit};
  }

  void score(const Impact& impact, float share, Shot& shot) const {
    const float seconds = context_.latency + impact.seconds + reportDelay;
    shot.seconds = std::max(shot.seconds, seconds);
    const BlastRules& rules = context_.rules;
    for (const Seen& zombie : sight_.zombies()) {
      const Vector3 there = zombie.positionIn(seconds);
      const float spread = spreadOf(zombie, seconds);
      float chance = chanceWithin(rules.killRadius, glm::distance(there, impact.point), spread);
      for (const Seen& barrel : sight_.barrels()) {
        const float goesOff = impact.hit == barrel.object.get()
                                  ? 1.0f
                                  : chanceWithin(rules.barrelReach, glm::distance(barrel.position, impact.point), 0.2f);
        const float felled =
            goesOff * chanceWithin(rules.barrelKillRadius, glm::distance(there, barrel.position), spread);
        chance = 1 - (1 - chance) * (1 - felled);
      }
      shot.value += share * chance * (1 - claimed(zombie));
      addKill(shot, zombie.object, share * chance, context_.now + seconds + claimSlack);
    }
    if (impact.hit && impact.hit->getComponent<combat::Block>())
      for (const Seen& crate : sight_.crates())
        if (crate.object.get() == impact.hit) shot.value += share * urgency(crate);
  }

  static void addKill(Shot& shot, const Ref<GameObject>& zombie, float chance, double until) {
    if (chance <= 0.01f) return;
    for (Claim& kill : shot.kills)
      if (kill.zombie == zombie) {
        kill.chance += chance;
        kill.until = std::max(kill.until, until);
        return;
      }
    shot.kills.push_back({zombie, chance, until});
  }

  float claimed(const Seen& zombie) const {
    float missed = 1;
    for (const Claim& claim : context_.claims)
      if (claim.zombie == zombie.object) missed *= 1 - std::clamp(claim.chance, 0.0f, 1.0f);
    return 1 - missed;
  }

  // Seconds until an untouched crate drifting on a belt is over a bin; none for the others.
  std::optional<float> secondsToBin(const Seen& crate) const {
    if (crate.knocked) return std::nullopt;
    const Vector3 drift{crate.velocity.x, 0, crate.velocity.z};
    const float speed = glm::length(drift);
    if (speed < 0.05f) return std::nullopt;
    std::optional<float> soonest;
    for (const WorldBox& bin : sight_.bins()) {
      // One over the bin already is beyond help.
      if (bin.containsFlat(crate.position, 0)) return std::nullopt;
      if (auto distance = flatDistanceTo(bin, crate.position, drift, 0.3f))
        soonest = std::min(soonest.value_or(*distance / speed), *distance / speed);
    }
    return soonest;
  }

  // 0 for a crate that is not heading for a bin soon (or was hit, or is one the bins may still
  // take), up to 1 for one nearly there.
  float urgency(const Seen& crate) const {
    if (!context_.crateShots) return 0;
    const auto soonest = secondsToBin(crate);
    if (!soonest || *soonest >= context_.crateHorizon) return 0;
    int sooner = 0;
    for (const Seen& other : sight_.crates())
      if (auto seconds = secondsToBin(other); seconds && *seconds < *soonest) ++sooner;
    if (sooner < context_.spareCrates) return 0;
    return std::clamp((context_.crateHorizon - *soonest) / context_.crateRamp, 0.0f, 1.0f);
  }

  const AimContext& context_;
  const Camera& eye_;
  const Sight& sight_;
};

}  // namespace

std::optional<Shot> bestShot(const AimContext& context) {
  if (!context.eye || !context.sight || context.models.empty()) return std::nullopt;
  return Marksman(context).best();
}

}  // namespace bh::autoplay
