#pragma once
// An empty headless world with the puzzle's pieces built in code: melting plates, blocks and
// spheres with real bodies, and the level's controller.
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "blockmelt/BlockMelt.h"
#include "blockmelt/GlobalLogic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"

namespace bh::test {

class MeltFixture : public ::testing::Test {
protected:
  // The controller on an object of its own, awake but not started.
  blockmelt::GlobalLogic& logic(const std::string& name = "GlobalLogic");
  // A static 4 × 0.2 × 4 plate whose top is at y = 0, scoring into `scorer` (may be null).
  blockmelt::BlockMelt& plate(blockmelt::GlobalLogic* scorer, const Vector3& centre = {0, -0.1f, 0});
  // A dynamic unit box scaled to `scale`, its lowest point resting at y = `bottom` when `rotation`
  // turns it by a multiple of 90 degrees.
  Rigidbody& block(int layer, const Vector3& scale, const Quaternion& rotation = identityRotation(),
                   const Vector3& at = {0, 0, 0});
  // A dynamic ball of diameter 1 before scaling, scaled to `scale`, resting on y = 0.
  Rigidbody& sphere(int layer, const Vector3& scale, const Vector3& at = {0, 0, 0});

  // Every object removed (at the end of a frame, which is run), for the next case of a table.
  void clearScene();
  // Frames of 1/60 s covering `total` game seconds.
  void seconds(float total);
  // Frames of 1/60 s until `done` holds, for at most `limit` seconds; whether it held.
  template <class F>
  bool runUntil(F done, float limit = 5) {
    for (int frame = 0; frame < static_cast<int>(limit * 60) && !done(); ++frame) world.frame();
    return done();
  }

  TestWorld world;
};

}  // namespace bh::test
