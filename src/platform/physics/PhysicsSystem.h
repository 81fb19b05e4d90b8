#pragma once
// Steps the loaded scene's physics world in every fixed step and reports its contacts. It also
// keeps what holds across scenes: the layer collision matrix and gravity.
#include <array>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace bh {

class LayerMatrix {
public:
  LayerMatrix() { rows_.fill(~0u); }
  bool collides(int a, int b) const { return (rows_[index(a)] >> index(b)) & 1u; }
  void set(int a, int b, bool collide);

private:
  static unsigned index(int layer) { return static_cast<unsigned>(layer) & 31u; }
  std::array<std::uint32_t, 32> rows_;
};

class PhysicsSystem final : public System {
public:
  void fixedStep(Engine& engine) override;
  void sceneUnloading(Engine& engine, Scene& scene) override;

  LayerMatrix& layers() { return layers_; }
  Vector3 gravity{0, -9.81f, 0};

private:
  LayerMatrix layers_;
};

}  // namespace bh
