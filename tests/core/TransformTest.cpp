// Transforms: the Euler order, world and local poses through parents, and child paths.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/GameObject.h"

namespace bh {
namespace {

// Checks each component on its own, so a failure shows which of x, y and z is off. The default
// tolerance leaves room for float rounding in the rotations.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathTest, EulerAnglesTurnInTheEngineOrder) {
  // Yaw 90 turns forward to the right; pitch 90 turns it down; roll turns up about forward.
  expectNear(fromEuler({0, 90, 0}) * axis::forward, axis::right);
  expectNear(fromEuler({90, 0, 0}) * axis::forward, -axis::up);
  expectNear(fromEuler({0, 0, 90}) * axis::up, -axis::right);
  // q = Ry * Rx * Rz: roll first, then pitch, then yaw.
  const Quaternion combined = fromEuler({30, 40, 50});
  // The rightmost factor acts on a vector first, so the 50 degree roll is applied before the pitch
  // of 30 and the yaw of 40. The three angles differ and none is zero, so another multiplication
  // order would give another result.
  const Quaternion composed = fromEuler({0, 40, 0}) * fromEuler({30, 0, 0}) * fromEuler({0, 0, 50});
  expectNear(combined * Vector3(1, 2, 3), composed * Vector3(1, 2, 3));
}

TEST(MathTest, EulerAnglesRoundTrip) {
  // The angles must come back in the form they went in: 350 has to return as 350 and not as -10. A
  // pitch of 89 lies close to 90, where yaw and roll turn about the same axis and can no longer be
  // told apart.
  const Vector3 cases[] = {{10, 20, 30}, {350, 5, 180}, {0, 270, 0}, {45, 0, 300}, {89, 10, 20}};
  for (const Vector3& angles : cases) {
    const Vector3 back = toEuler(fromEuler(angles));
    // Different angle triples can describe one rotation, so this compares the rotations
    // themselves, and the next check also demands the same triple.
    expectNear(fromEuler(back) * Vector3(1, 2, 3), fromEuler(angles) * Vector3(1, 2, 3), 1e-3f);
    expectNear(back, angles, 1e-2f);
  }
}

TEST(TransformTest, ChildrenFollowTheirParentsPose) {
  test::TestWorld world;
  GameObject& parent = GameObject::create("Parent");
  GameObject& child = GameObject::create("Child", &parent.transform());
  parent.transform().setPosition({1, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  child.transform().setLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0), then moved
  // by the parent's (1, 0, 0) to (3, 0, 0).
  expectNear(child.transform().position(), {3, 0, 0});
  expectNear(child.transform().forward(), axis::right);
  expectNear(child.transform().lossyScale(), {2, 2, 2});

  // Setting a world position runs the same steps backwards: (1, 5, 0) minus the parent's position
  // is (0, 5, 0), the yaw leaves y alone, and halving for the scale gives 2.5.
  child.transform().setPosition({1, 5, 0});
  expectNear(child.transform().localPosition(), {0, 2.5f, 0});
  expectNear(parent.transform().inverseTransformPoint({1, 5, 0}), {0, 2.5f, 0});
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseByDefault) {
  test::TestWorld world;
  GameObject& a = GameObject::create("A");
  GameObject& b = GameObject::create("B");
  a.transform().setPosition({0, 0, 5});
  b.transform().setPosition({2, 0, 0});
  b.transform().setParent(&a.transform());
  expectNear(b.transform().position(), {2, 0, 0});
  // Keeping b in place under a means a new local position: (2, 0, 0) minus (0, 0, 5).
  expectNear(b.transform().localPosition(), {2, 0, -5});
  // With false the local values stay and the world pose changes, so the local (2, 0, -5) becomes
  // the world position. The detached object goes to the end of the root list.
  b.transform().setParent(nullptr, false);
  expectNear(b.transform().position(), {2, 0, -5});
  EXPECT_EQ(world.engine().scene().roots().back(), &b);
}

TEST(TransformTest, ChildPathsGoOneLevelAtATimeActiveOrNot) {
  test::TestWorld world;
  GameObject& canvas = GameObject::create("Canvas");
  GameObject& window = GameObject::create("ShopWindow", &canvas.transform());
  GameObject& button = GameObject::create("Close", &window.transform());
  window.setActive(false);
  EXPECT_EQ(canvas.transform().find("ShopWindow/Close"), &button.transform());
  EXPECT_EQ(canvas.transform().find("Close"), nullptr);
  EXPECT_EQ(canvas.transform().find("ShopWindow/Missing"), nullptr);
  EXPECT_EQ(GameObject::find("Close"), nullptr) << "find sees active objects only";
  window.setActive(true);
  EXPECT_EQ(GameObject::find("Close"), &button);
}

TEST(TransformTest, SearchesByTypeGoInTreeOrderOverActiveObjects) {
  test::TestWorld world;
  class Marker : public Behaviour {};
  GameObject& first = GameObject::create("First");
  GameObject& hidden = GameObject::create("Hidden", &first.transform());
  GameObject& deep = GameObject::create("Deep", &first.transform());
  GameObject& second = GameObject::create("Second");
  // The markers are added out of tree order, so a result in the order of creation would fail.
  Marker* inSecond = &second.addComponent<Marker>();
  Marker* inDeep = &deep.addComponent<Marker>();
  hidden.addComponent<Marker>();
  hidden.setActive(false);
  Marker* inFirst = &first.addComponent<Marker>();
  EXPECT_EQ(findObjectsOfType<Marker>(), (std::vector<Marker*>{inFirst, inDeep, inSecond}));
  EXPECT_EQ(findObjectOfType<Marker>(), inFirst);
  // Passing true counts the marker on the inactive object too: First, Hidden and Deep make three,
  // while Second lies outside this subtree.
  EXPECT_EQ(first.getComponentsInChildren<Marker>(true).size(), 3u);
}

TEST(TransformTest, AParentCannotBecomeItsOwnDescendant) {
  test::TestWorld world;
  GameObject& a = GameObject::create("A");
  GameObject& b = GameObject::create("B", &a.transform());
  // The refused call must leave both links as they were; a cycle would have no root to end a walk
  // up the parents.
  a.transform().setParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

}  // namespace
}  // namespace bh
