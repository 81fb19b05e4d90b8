#include "blockmelt/BlockMelt.h"

#include <cmath>

#include "blockmelt/GlobalLogic.h"
#include "blockmelt/Rounding.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace bh::blockmelt {
namespace {

// The touching body's object: the one its rigid body is on, else the collider's own.
GameObject& touchingObject(const Collision& collision) {
  if (collision.rigidbody) return collision.rigidbody->gameObject();
  return *collision.gameObject;
}

// How much a local axis thins: 1 when it points within 60 degrees of the vertical, else 0.
float thinning(const Vector3& worldAxis) { return std::fabs(roundHalfToEven(glm::dot(worldAxis, axis::up))); }

}  // namespace

void BlockMelt::OnCollisionStay(const Collision& collision) {
  GameObject& body = touchingObject(collision);
  // Removed earlier in this frame (another surface, another collider pair): scored once only.
  if (body.destroyRequested()) return;
  Transform& trans = body.transform();
  switch (body.layer()) {
    case MeltLayer::recyclable:
      trans.setLocalScale(MeltBlock(trans));
      if (belowMinimum(trans.localScale())) {
        body.setActive(false);
        trans.setLocalScale(blockSize);
      }
      break;
    case MeltLayer::sphere:
      trans.setLocalScale(MeltSphere(trans.localScale()));
      if (trans.localScale().x < minSize) DestroyObject(body);
      break;
    case MeltLayer::block:
      trans.setLocalScale(MeltBlock(trans));
      if (belowMinimum(trans.localScale())) DestroyObject(body);
      break;
    default: break;
  }
}

Vector3 BlockMelt::MeltBlock(const Transform& trans) const {
  const Vector3 loss(thinning(trans.right()), thinning(trans.up()), thinning(trans.forward()));
  return trans.localScale() - loss * meltingSpeed;
}

Vector3 BlockMelt::MeltSphere(const Vector3& size) const { return size - Vector3(meltingSpeed); }

void BlockMelt::DestroyObject(GameObject& gO) {
  GlobalLogic* logic = globalLogic.get();
  if (!logic) return;
  logic->queuedScore += gO.layer() == MeltLayer::block ? 2 : 1;
  logic->scoreCountdown = GlobalLogic::scoreDelay;
  destroy(gO);
}

bool BlockMelt::belowMinimum(const Vector3& size) const {
  return size.x < minSize || size.y < minSize || size.z < minSize;
}

BH_COMPONENT(BlockMelt)

}  // namespace bh::blockmelt
