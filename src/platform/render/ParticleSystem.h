#pragma once
// A CPU particle emitter for effect templates: bursts and a steady rate, a lifetime, a start speed
// and size, size and colour over life, gravity, drag, and a sphere, cone or ring shape. Particles live in world
// space (moving the emitter leaves them behind) and are drawn as quads that face the camera.
// Ranges are [min, max], drawn uniformly per particle. The material's texture (the soft round dot
// without one) is sampled through its main-texture scale and offset, so a flip-book on a sprite
// sheet shows its current cell on every particle; its colour tints them. Particles always blend:
// by alpha, or by adding light when `additive` is set or the material is Additive.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace bh {

// Sphere: every direction from the centre. Cone: within `angle` of the object's up. Ring: from a
// circle of `radius` around the object's up, outwards, lifted by up to `angle` above the circle's
// plane (a ground dust ring).
enum class EmitterShape { Sphere, Cone, Ring };

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  float rotation = 0;  // degrees about the viewing axis

  float lifeFraction() const { return lifetime > 0 ? age / lifetime : 1; }
};

class ParticleSystem : public Renderer {
public:
  float duration = 1;  // seconds of emission per cycle
  bool looping = false;
  bool playOnAwake = true;
  Vector2 startLifetime{1, 1};
  Vector2 startSpeed{5, 5};
  Vector2 startSize{1, 1};
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};  // colour over life: from startColor at birth to this at death
  float endSize = 1;           // size over life: multiplies the start size at death
  float gravityModifier = 0;   // times 9.81 units/s² downwards
  // Share of its speed a particle loses per second (exponentially): a burst slows down, and with
  // gravity a falling bit settles at 9.81 × gravityModifier / drag units/s, as paper in the air.
  float drag = 0;
  float rateOverTime = 10;      // particles per second while emitting
  std::vector<Vector2> bursts;  // (time in the cycle, count)
  EmitterShape shape = EmitterShape::Cone;
  float radius = 0.1f;  // where particles start, around the emitter (a ring: on this circle)
  float angle = 25;     // cone half-angle, or a ring's greatest lift, in degrees
  int maxParticles = 1000;
  bool additive = false;  // light-like effects add, smoke and debris blend by alpha

  void play();
  // Stops emitting; the living particles finish their lives.
  void stop();
  void clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  // Playing or still showing particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  // Emits `count` particles now, whatever the state.
  void emit(int count);
  // Advances the simulation; Update calls it with the frame time.
  void simulate(float seconds);

  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return cycleTime_; }
  Color colorAt(const Particle& particle) const;
  float sizeAt(const Particle& particle) const;
  BlendMode drawnBlend() const;

  // Heard whenever a system starts playing; one for the whole process. The app sets it so that an
  // effect's own AudioSource sounds with its particles. Returns the listener it replaces.
  using PlayListener = std::function<void(ParticleSystem&)>;
  static PlayListener setPlayListener(PlayListener listener);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("endSize", &ParticleSystem::endSize)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("drag", &ParticleSystem::drag)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("bursts", &ParticleSystem::bursts)
        .field("shape", &ParticleSystem::shape)
        .field("radius", &ParticleSystem::radius)
        .field("angle", &ParticleSystem::angle)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("additive", &ParticleSystem::additive)
        .field("material", &Renderer::materialAsset)
        .method("play", &ParticleSystem::play)
        .method("stop", &ParticleSystem::stop);
  }

protected:
  const Material& plainMaterial() const override;

private:
  float uniform();
  float between(const Vector2& range) { return range.x + (range.y - range.x) * uniform(); }
  Vector3 randomDirection();
  Vector3 coneDirection();
  Vector3 ringDirection();
  void emitOne();
  void runEmission(float from, float to);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float rateCarry_ = 0;  // fractions of a particle owed by the rate
  // Its own generator: effects must not shift the game's shared random sequence.
  std::uint32_t randomState_ = 0;
};

}  // namespace bh

BH_ENUM_NAMES(bh::EmitterShape, {{"Sphere", bh::EmitterShape::Sphere},
                                 {"Cone", bh::EmitterShape::Cone},
                                 {"Ring", bh::EmitterShape::Ring}})
