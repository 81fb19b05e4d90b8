#pragma once
// A launched missile. Its first contact decides everything: zombies near it die or panic,
// explodables near it go off, and then it either bounces off a reflector and flies on, or explodes
// (effect, sound, camera shake) and removes itself.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::combat {

class Missile final : public Behaviour {
public:
  std::string name = "Missile";
  // Speed factor: written on the template at each selection, copied by every instance made after.
  float velocity = 0;
  // Exploded: every later contact is ignored.
  bool bshaked = false;

  void Start() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("name", &Missile::name).field("velocity", &Missile::velocity).field("bshaked", &Missile::bshaked);
  }
};

}  // namespace bh::combat
