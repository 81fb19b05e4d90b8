#pragma once
// A melting surface: every physics step, a body resting on it loses `meltingSpeed` of its scale
// (blocks along their vertical axes, spheres evenly). A body shrunk below `minSize` is scored and
// removed through the level's GlobalLogic; a recyclable block is hidden and reset for reuse.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/physics/Collision.h"

namespace bh::blockmelt {

class GlobalLogic;

// The collision layers the surface melts.
namespace MeltLayer {
inline constexpr int block = 8;
inline constexpr int sphere = 11;
inline constexpr int recyclable = 12;
}  // namespace MeltLayer

class BlockMelt final : public Behaviour {
public:
  // Where melted bodies are scored; none melts them without ever removing them.
  Ref<GlobalLogic> globalLogic;
  // The local scale a recycled block gets back.
  static inline Vector3 blockSize{0.21f, 0.15f, 0.63f};
  // Scale units lost per physics step; 0 melts nothing, a negative speed makes touching bodies grow.
  float meltingSpeed = 0.005f;
  float minSize = 0.0004f;

  void OnCollisionStay(const Collision& collision) override;

  // The local scale of a block-shaped body after one step: thinner along each local axis that
  // points within 60 degrees of the vertical.
  Vector3 MeltBlock(const Transform& trans) const;
  Vector3 MeltSphere(const Vector3& size) const;
  // Scores a melted body into globalLogic and removes it; without globalLogic the body stays.
  void DestroyObject(GameObject& gO);

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("globalLogic", &BlockMelt::globalLogic)
        .field("meltingSpeed", &BlockMelt::meltingSpeed)
        .field("minSize", &BlockMelt::minSize);
  }

private:
  bool belowMinimum(const Vector3& size) const;
};

}  // namespace bh::blockmelt
