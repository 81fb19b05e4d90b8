#pragma once
// The effects viewer's camera: it spins about its own up axis (faster as time goes on), spawns the
// current effect template where a press meets the ground, and in show time every 0.7 s at a random
// ground point, then picks another effect. Its immediate-mode buttons step through the list,
// show the ground "Plane" or hide it, and switch show time.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace bh {
class Renderer;
}

namespace bh::effects {

class EFX_Camera final : public Behaviour {
public:
  static constexpr float showInterval = 0.7f;
  static constexpr float pressReach = 100;

  std::vector<Asset<Template>> particleSpanwner;
  std::int32_t indexSpawn = 0;
  bool epictime = false;
  float timetemp = 0;

  void Start() override;
  void Update() override;
  void OnGUI() override;

  // The current effect at `point` plus its template's EFX_ParticleSetting offset, unturned; null
  // when the list has no current effect.
  GameObject* spawn(const Vector3& point);
  // The current template's object name; empty when the list has no such entry.
  std::string currentName() const;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("particleSpanwner", &EFX_Camera::particleSpanwner)
        .field("indexSpawn", &EFX_Camera::indexSpawn)
        .field("epictime", &EFX_Camera::epictime)
        .field("timetemp", &EFX_Camera::timetemp);
  }

private:
  const Asset<Template>* current() const;
  void spawnAtPress();
  void showTime(float now);
  void step(std::int32_t by);
  void toggleGround();
  Renderer& groundRenderer();

  // "Plane", found once rather than by a walk of the scene in every GUI pass; found again if it goes.
  Ref<GameObject> ground_;
};

}  // namespace bh::effects
