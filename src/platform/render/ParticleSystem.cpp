/*
 * Emits particles and moves them through their lives. Playing restarts the emission cycle; each
 * Update then ages and moves the living particles, removes the expired ones, and walks the cycle
 * forward to emit bursts and the steady rate. Births all pass through one routine, which keeps to
 * maxParticles and draws on the system's own random state, seeded in Awake before it may play.
 * Positions are in world space, so moving the emitter leaves earlier particles where they are.
 * Colour and size are worked out from a particle's age when asked for.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderWorld.h"

namespace bh {
namespace {

constexpr float gravity = 9.81f;
std::uint32_t nextSeed = 0x9e3779b9u;

Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A static inside a function is made on first use, so the listener can be set even while other
// files' globals are being initialized.
ParticleSystem::PlayListener& playListener() {
  static ParticleSystem::PlayListener listener;
  return listener;
}

}  // namespace

// There is one listener for all systems. The former one is returned so that the caller can restore
// it or call it from the new one.
ParticleSystem::PlayListener ParticleSystem::setPlayListener(PlayListener listener) {
  return std::exchange(playListener(), std::move(listener));
}

float ParticleSystem::uniform() {
  // xorshift32: small, fast and ours alone.
  randomState_ ^= randomState_ << 13;
  randomState_ ^= randomState_ >> 17;
  randomState_ ^= randomState_ << 5;
  // Keeps the top 24 bits, as many as a float holds exactly, so the result runs from 0 to just
  // under 1 and never rounds up to 1.
  return static_cast<float>(randomState_ >> 8) / static_cast<float>(1u << 24);
}

Vector3 ParticleSystem::randomDirection() {
  // Equal bands of height on a sphere have equal area, so an even height and an even azimuth
  // favour no direction.
  const float z = uniform() * 2 - 1;
  const float azimuth = uniform() * 6.2831853f;
  const float across = std::sqrt(std::max(0.0f, 1 - z * z));
  return {across * std::cos(azimuth), z, across * std::sin(azimuth)};
}

void ParticleSystem::Awake() {
  // Each system takes the next seed in turn, so effects made together differ, while the same order
  // of Awake calls gives the same seeds.
  randomState_ = nextSeed;
  nextSeed = nextSeed * 1664525u + 1013904223u;
  // Xorshift cannot leave 0: every later draw would be 0 too.
  if (randomState_ == 0) randomState_ = 1;
  if (playOnAwake) play();
}

void ParticleSystem::OnEnable() { gameObject().scene().service<RenderWorld>().particleSystems.enter(this); }
void ParticleSystem::OnDisable() { gameObject().scene().service<RenderWorld>().particleSystems.leave(this); }

// Living particles are not cleared, so a replay adds to what is still in the air.
void ParticleSystem::play() {
  playing_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  // Bursts at time 0 go off at once, so an effect made and drawn in one frame already shows them.
  runEmission(-1, 0);
  if (playListener()) playListener()(*this);
}

// Ends emission only; simulate still moves the living particles until they expire.
void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) emitOne();
}

// Uniform over the spherical cap of the cone around the local up axis.
Vector3 ParticleSystem::coneDirection() {
  const float cosAngle = std::cos(glm::radians(std::clamp(angle, 0.0f, 180.0f)));
  // Picks the height evenly between the cone's rim and its tip: at 60 degrees the cosine is 0.5,
  // so y lies above 0.5 and up to 1. At 180 degrees the cap is the whole sphere.
  const float y = 1 - uniform() * (1 - cosAngle);
  const float azimuth = uniform() * 6.2831853f;
  const float across = std::sqrt(std::max(0.0f, 1 - y * y));
  return {across * std::cos(azimuth), y, across * std::sin(azimuth)};
}

// Outwards from the local up axis, lifted between 0 and `angle` degrees out of the plane.
Vector3 ParticleSystem::ringDirection() {
  const float lift = glm::radians(std::clamp(angle, 0.0f, 90.0f)) * uniform();
  const float azimuth = uniform() * 6.2831853f;
  return {std::cos(lift) * std::cos(azimuth), std::sin(lift), std::cos(lift) * std::sin(azimuth)};
}

void ParticleSystem::emitOne() {
  // A full system drops the new particle and keeps the old ones.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const Transform& at = transform();
  Vector3 start;
  Vector3 direction;
  if (shape == EmitterShape::Ring) {
    direction = ringDirection();
    // On the circle itself, so the ring has its size from the first frame.
    start = glm::normalize(Vector3(direction.x, 0, direction.z)) * radius;
  } else {
    direction = shape == EmitterShape::Sphere ? randomDirection() : coneDirection();
    // Starts on the line the particle will fly along, somewhere between the centre and `radius`.
    start = direction * (radius * uniform());
  }
  Particle particle;
  // Applies the emitter's position and rotation, but not its scale.
  particle.position = at.position() + at.rotation() * start;
  particle.velocity = at.rotation() * direction * between(startSpeed);
  particle.lifetime = std::max(between(startLifetime), 0.001f);
  particle.size = between(startSize);
  particle.rotation = uniform() * 360;
  particles_.push_back(particle);
}

void ParticleSystem::runEmission(float from, float to) {
  // Bursts whose time lies in (from, to].
  for (const Vector2& burst : bursts)
    if (burst.x > from && burst.x <= to) emit(static_cast<int>(burst.y));
}

void ParticleSystem::simulate(float seconds) {
  if (seconds <= 0) return;
  // Older particles move first, then new ones are born at the emitter.
  const Vector3 fall(0, -gravity * gravityModifier * seconds, 0);
  // Exponential decay makes drag independent of the frame rate: two steps of half the length slow
  // a particle by the same factor as one whole step.
  const float kept = drag > 0 ? std::exp(-drag * seconds) : 1.0f;
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity = (particle.velocity + fall) * kept;
    particle.position += particle.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  if (!playing_) return;

  float remaining = seconds;
  // Cuts the time at each cycle end, so a long frame misses no burst. With a duration of 1, a 0.5
  // second step from 0.75 runs to 1, wraps, and goes on to 0.25.
  while (remaining > 0 && playing_) {
    const float cycleLeft = std::max(duration - cycleTime_, 0.0f);
    const float step = std::min(remaining, cycleLeft);
    const float from = cycleTime_;
    cycleTime_ += step;
    remaining -= step;
    runEmission(from, cycleTime_);
    rateCarry_ += rateOverTime * step;
    // Only whole particles are born and the fraction waits: 30 a second over 0.05 seconds is 1.5,
    // so one now and 0.5 carried over.
    const int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    emit(due);
    if (cycleTime_ >= duration) {
      if (!looping) {
        playing_ = false;
      } else {
        cycleTime_ = 0;
        // The next step starts just after 0, so the bursts at time 0 have to be fired here.
        runEmission(-1, 0);
        if (duration <= 0) break;  // a zero-length loop would never advance
      }
    }
  }
}

Color ParticleSystem::colorAt(const Particle& particle) const {
  return mix(startColor, endColor, std::clamp(particle.lifeFraction(), 0.0f, 1.0f));
}

float ParticleSystem::sizeAt(const Particle& particle) const {
  const float t = std::clamp(particle.lifeFraction(), 0.0f, 1.0f);
  // endSize is a factor on the particle's own size, not a size: from size 2 with endSize 0.5,
  // halfway through life gives 1.5.
  return particle.size * (1 + (endSize - 1) * t);
}

BlendMode ParticleSystem::drawnBlend() const {
  return additive || drawnMaterial().blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent;
}

const Material& ParticleSystem::plainMaterial() const {
  static const Material plain = [] {
    Material material("Unlit", {1, 1, 1, 1});
    material.blend = BlendMode::Transparent;
    return material;
  }();
  return plain;
}

void ParticleSystem::Update() { simulate(Time::deltaTime()); }

BH_COMPONENT(ParticleSystem)

}  // namespace bh
