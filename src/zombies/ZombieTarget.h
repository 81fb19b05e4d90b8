#pragma once
// Marks where a level's zombies run to: its object's position.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::zombies {

class ZombieTarget final : public Behaviour {
public:
  template <class T>
  static void describe(TypeBuilder<T>&) {}
};

}  // namespace bh::zombies
