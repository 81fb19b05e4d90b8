#pragma once
// A prop that a missile sets off, by hitting it or landing within 3 units of it: it kills the
// zombies around it, shows its own explosion effect and is thrown up by a random impulse. By
// default it goes off once; it can remove itself a while after.
#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::combat {

class Explodable final : public Behaviour {
public:
  // Made where the prop explodes, removed 5 s later; without one, the prop itself goes after 5 s.
  Asset<Template> explosionPrefab;
  bool destroyAfterExplosion = false;
  float destroyTime = 3;
  // Bounds of the upward impulse; half the upper one bounds the sideways impulse.
  float minExplosionPower = 100;
  float maxExplosionPower = 200;
  // Zombies strictly closer than this die when it explodes.
  float killRadius = 4;
  // Carried for the level files; an explosion frightens no zombie.
  float panickRadius = 30;
  // What `exploded` becomes after an explosion: false lets the prop go off at every later call.
  bool explodeOnce = true;
  bool exploded = false;

  void Start() override;

  void explode();
  void killZombiesInRadius();
  bool isExploded() const { return exploded; }

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("explosionPrefab", &Explodable::explosionPrefab)
        .field("destroyAfterExplosion", &Explodable::destroyAfterExplosion)
        .field("destroyTime", &Explodable::destroyTime)
        .field("minExplosionPower", &Explodable::minExplosionPower)
        .field("maxExplosionPower", &Explodable::maxExplosionPower)
        .field("killRadius", &Explodable::killRadius)
        .field("panickRadius", &Explodable::panickRadius)
        .field("explodeOnce", &Explodable::explodeOnce)
        .field("exploded", &Explodable::exploded)
        .method("explode", &Explodable::explode)
        .method("killZombiesInRadius", &Explodable::killZombiesInRadius)
        .method("isExploded", &Explodable::isExploded);
  }

private:
  void throwUp(const Vector3& from);
};

}  // namespace bh::combat
