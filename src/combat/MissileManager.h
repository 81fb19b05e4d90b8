#pragma once
// The game camera's launcher: while the level runs and has missiles, each new press launches one
// missile, at most once per fire interval (shorter as the upgrade level rises), and reports the
// launch to Game, which pushes its level-end check back. After the last missile it asks for a
// level-end check.
#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::combat {

class MissileManager final : public Behaviour {
public:
  // The template of the type chosen at the latest launch; nothing reads it.
  Asset<Template> projectile;
  // The fire interval computed at the latest launch, in seconds.
  float missileFireRate = 0.5f;
  // Game time of the earliest next launch; the creation time, so the first press can launch.
  float nextMissileFireTime = 0;

  void Awake() override;
  void Update() override;

  // Launches one missile unless the fire interval has not passed yet.
  void fireMissile();
  void checkLevelEnd();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("projectile", &MissileManager::projectile)
        .field("missileFireRate", &MissileManager::missileFireRate)
        .field("nextMissileFireTime", &MissileManager::nextMissileFireTime)
        .method("fireMissile", &MissileManager::fireMissile)
        .method("checkLevelEnd", &MissileManager::checkLevelEnd);
  }
};

}  // namespace bh::combat
