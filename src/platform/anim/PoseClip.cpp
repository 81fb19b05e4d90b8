/*
 * Computes the offsets of a clip at a given time and combines poses. normalizedAt() maps seconds
 * to clip time, and sample() feeds that to each channel's shape() and adds the scaled result to a
 * pose the caller has reset.
 */
#include "platform/anim/PoseClip.h"

#include <algorithm>
#include <cmath>

namespace bh {
namespace {

constexpr float tau = 6.28318530718f;

float progress(float t, float start, float end) {
  // An empty or reversed range becomes a step at start, which also avoids dividing by zero.
  if (end <= start) return t >= start ? 1.0f : 0.0f;
  return std::clamp((t - start) / (end - start), 0.0f, 1.0f);
}

void addScaled(PartPose& into, const PartPose& from, float weight) {
  into.move += from.move * weight;
  into.turn += from.turn * weight;
}

}  // namespace

void Pose::reset(std::size_t partCount) {
  parts.assign(partCount, PartPose{});
  whole = PartPose{};
}

void Pose::blendTowards(const Pose& other, float weight) {
  for (std::size_t i = 0; i < parts.size() && i < other.parts.size(); ++i) {
    // Angles are mixed per axis as plain numbers: 350 to 10 degrees passes through 180, not 0.
    parts[i].move = glm::mix(parts[i].move, other.parts[i].move, weight);
    parts[i].turn = glm::mix(parts[i].turn, other.parts[i].turn, weight);
  }
  whole.move = glm::mix(whole.move, other.whole.move, weight);
  whole.turn = glm::mix(whole.turn, other.whole.turn, weight);
}

void Pose::add(const Pose& other) {
  for (std::size_t i = 0; i < parts.size() && i < other.parts.size(); ++i) addScaled(parts[i], other.parts[i], 1);
  addScaled(whole, other.whole, 1);
}

float PoseChannel::shape(float t) const {
  switch (motion) {
    case Motion::Swing: return std::sin(tau * (cycles * t + phase));
    case Motion::Bob: return (1 - std::cos(tau * (cycles * t + phase))) * 0.5f;
    case Motion::Lean: {
      const float u = progress(t, start, end);
      // Smoothstep, flat at both ends: u = 0.25 gives 0.15625.
      return u * u * (3 - 2 * u);
    }
    case Motion::Fall: {
      const float u = progress(t, start, end);
      return u * u;
    }
  }
  return 0;
}

float PoseClip::normalizedAt(double seconds) const {
  const double t = seconds / std::max(duration, 1e-3f);
  if (!loop) return static_cast<float>(std::clamp(t, 0.0, 1.0));
  // Five seconds of a 2-second clip give 0.5; floor keeps negative times in range too.
  return static_cast<float>(t - std::floor(t));
}

void PoseClip::sample(float t, Pose& pose) const {
  for (const PoseChannel& channel : channels) {
    // The pose must already hold a slot for every part index used here.
    PartPose& target = channel.part < 0 ? pose.whole : pose.parts[static_cast<std::size_t>(channel.part)];
    addScaled(target, PartPose{channel.move, channel.turn}, channel.shape(t));
  }
}

}  // namespace bh
