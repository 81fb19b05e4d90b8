// The zombie's controller on a figure of primitive parts: its variants, transitions and deaths.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ZombieRig.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectReader.h"

namespace bh {
namespace {

using test::largestGap;
using test::ZombieRig;

// Counts from 1 as the controller's names do: "Idle_" and 5 give Idle_1 to Idle_5.
std::vector<std::string> numbered(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

class AnimatorTest : public ::testing::Test {
protected:
  // The handle carries the path beside the loaded controller; the log lines expected further down
  // name the controller by that path.
  Asset<AnimatorController> zombie() {
    return Asset<AnimatorController>("animations/zombie", world.assets().load<AnimatorController>("animations/zombie"),
                                     &world.assets());
  }
  // The figure's part ends at `samples` moments through a state's clip, from its start.
  std::vector<std::vector<Vector3>> track(ZombieRig& rig, const std::string& state, int samples) {
    const AnimatorLayer& layer = rig.animator->controller->layers[0];
    // The state must exist. stateIndex gives a negative number for an unknown name, which the cast
    // would turn into a huge index.
    const float duration = layer.states[static_cast<std::size_t>(layer.stateIndex(state))].clip.duration;
    rig.animator->play(state, 0, 0);
    std::vector<std::vector<Vector3>> seen;
    for (int i = 0; i < samples; ++i) {
      // Advances before sampling, so the start pose itself is not recorded. With 12 samples of a
      // 1.2 second clip the poses are taken at 0.1, 0.2 and so on up to 1.2, the clip's end.
      rig.animator->advance(duration / static_cast<float>(samples));
      seen.push_back(rig.ends());
    }
    return seen;
  }
  test::TestWorld world;
};

TEST_F(AnimatorTest, TheZombieControllerHasTheParametersAndStatesTheZombieUses) {
  const AnimatorController& controller = *zombie();
  std::vector<std::string> parameters = numbered("Idle_", 5);
  for (auto& name : numbered("HyperChase_", 4)) parameters.push_back(name);
  // The order counts too: the idle names come first, then the chases.
  EXPECT_EQ(controller.parameters, parameters);
  const AnimatorLayer& layer = controller.layers.at(0);
  for (auto& name : parameters) {
    const int state = layer.stateIndex(name);
    // Stops the test before a missing state's negative index is used on the next line.
    ASSERT_GE(state, 0) << name;
    EXPECT_TRUE(layer.states[static_cast<std::size_t>(state)].clip.loop) << name;
  }
  for (auto& name : numbered("Die_", 10)) {
    const int state = layer.stateIndex(name);
    ASSERT_GE(state, 0) << name;
    // A death is both final, so no transition leads out of it, and not looped, so its last pose
    // can hold.
    EXPECT_TRUE(layer.states[static_cast<std::size_t>(state)].final) << name;
    EXPECT_FALSE(layer.states[static_cast<std::size_t>(state)].clip.loop) << name;
  }
}

TEST_F(AnimatorTest, EveryVariantOfAGroupLooksDifferentFromTheOthers) {
  ZombieRig rig(zombie());
  // A figure with all six parts must wake without complaint; a missing part would leave variants
  // that differ only there looking alike.
  EXPECT_TRUE(world.log().errors().empty());
  for (auto& group : {numbered("Idle_", 5), numbered("HyperChase_", 4), numbered("Die_", 10)}) {
    std::vector<std::vector<std::vector<Vector3>>> tracks;
    for (auto& state : group) tracks.push_back(track(rig, state, 12));
    // Takes each pair once and no state with itself: five idles make 10 pairs, four chases 6 and
    // ten deaths 45.
    for (std::size_t a = 0; a < group.size(); ++a)
      for (std::size_t b = a + 1; b < group.size(); ++b) {
        // Keeps the widest gap over all samples, because two variants may well pass through
        // similar poses at some moments and need to differ clearly at only one.
        float gap = 0;
        for (std::size_t sample = 0; sample < tracks[a].size(); ++sample)
          gap = std::max(gap, largestGap(tracks[a][sample], tracks[b][sample]));
        EXPECT_GT(gap, 0.25f) << group[a] << " and " << group[b] << " look alike";
      }
  }
}

TEST_F(AnimatorTest, VariantsMoveTheFigureAndDeathsLayItDown) {
  ZombieRig rig(zombie());
  // Taken before any state is sampled, so the movement below is measured from the standing figure.
  const std::vector<Vector3> rest = rig.ends();
  for (auto& group : {numbered("Idle_", 5), numbered("HyperChase_", 4)})
    for (auto& state : group) {
      float moved = 0;
      for (auto& ends : track(rig, state, 12)) moved = std::max(moved, largestGap(ends, rest));
      EXPECT_GT(moved, 0.1f) << state << " stands still";
    }
  for (auto& state : numbered("Die_", 10)) {
    track(rig, state, 4);
    rig.animator->advance(5);  // long after the clip: the pose holds
    const Vector3 head = rig.root.transform().find("Head")->position();
    // The head's joint stands at 1.6, so it must have come down by more than 0.6.
    EXPECT_LT(head.y, 1.0f) << state << " leaves the head up";
    // Exactly 1 although five seconds more were played: the time of a clip that does not loop
    // stops at its end.
    EXPECT_EQ(rig.animator->normalizedTime(), 1.0f);
  }
}

TEST_F(AnimatorTest, ParametersSelectStatesThroughTransitions) {
  ZombieRig rig(zombie());
  EXPECT_EQ(rig.animator->currentState(), "Idle_1");
  rig.animator->setBool("HyperChase_2", true);
  // A parameter only records a wish; the transition is taken when a frame runs the animator.
  world.frame();
  EXPECT_EQ(rig.animator->currentState(), "HyperChase_2");
  rig.animator->setBool("HyperChase_2", false);
  // Both parameters change before the next frame, so the animator sees the old one cleared and the
  // new one set together.
  rig.animator->setBool("Idle_4", true);
  world.frame();
  EXPECT_EQ(rig.animator->currentState(), "Idle_4");
  EXPECT_TRUE(rig.animator->getBool("Idle_4"));
  EXPECT_FALSE(rig.animator->getBool("HyperChase_2"));
}

TEST_F(AnimatorTest, ASwitchBlendsInsteadOfSnapping) {
  ZombieRig rig(zombie());
  world.frame();
  rig.animator->setBool("Idle_4", true);  // both arms go up to reach forward
  // Copied before the first frame of the switch, so a jump made in that very frame would be
  // measured as well.
  std::vector<Vector3> before = rig.ends();
  float largestStep = 0;
  for (int i = 0; i < 30; ++i) {
    world.frame();
    // Compares each frame with the one just before it, not with the start: a blend makes many
    // small steps where a snap makes one large one.
    largestStep = std::max(largestStep, largestGap(before, rig.ends()));
    before = rig.ends();
  }
  EXPECT_LT(largestStep, 0.15f);
  // Guards the limit above, which a figure that never moved would also meet.
  EXPECT_GT(largestGap(before, ZombieRig::restEnds()), 0.5f);  // and the arms did go up
}

TEST_F(AnimatorTest, PlayEntersAStateByNameAndADeathIsNotLeft) {
  ZombieRig rig(zombie());
  rig.animator->setBool("HyperChase_1", true);
  world.frame();
  // The arguments are the state, the layer and the normalized time to enter at, as the checks on 0
  // and 0.5 show.
  rig.animator->play("Die_7", 0, 0);
  EXPECT_EQ(rig.animator->currentState(), "Die_7");
  EXPECT_EQ(rig.animator->normalizedTime(), 0.0f);
  world.frames(200);
  EXPECT_EQ(rig.animator->currentState(), "Die_7");  // HyperChase_1 is still true
  // Only transitions are held back by a final state; a direct play still leaves it.
  rig.animator->play("Idle_2", 0, 0.5f);
  EXPECT_FLOAT_EQ(rig.animator->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, UnknownNamesWriteOneErrorLineAndChangeNothing) {
  ZombieRig rig(zombie());
  rig.animator->setBool("Idle_2", true);
  world.frame();
  struct Case {
    std::function<void()> call;
    std::string line;
  };
  // One case for each thing that can be missing: a parameter, a state and a layer.
  const std::vector<Case> cases = {
      {[&] { rig.animator->setBool("Idle_9", true); },
       "Animator on 'Zombie': no parameter 'Idle_9' in animations/zombie"},
      {[&] { rig.animator->play("Die_11", 0, 0); },
       "Animator on 'Zombie': no state 'Die_11' on layer 0 of animations/zombie"},
      {[&] { rig.animator->play("Die_1", 1, 0); }, "Animator on 'Zombie': no layer 1 in animations/zombie"},
  };
  for (const Case& test : cases) {
    // Drops earlier lines so that the log can be compared with exactly one.
    world.log().clear();
    const double time = rig.animator->normalizedTime();
    test.call();
    EXPECT_EQ(world.log().texts(), std::vector<std::string>{test.line});
    EXPECT_EQ(rig.animator->currentState(), "Idle_2");
    // No frame runs between the two readings, so the times must be equal to the last bit.
    EXPECT_EQ(rig.animator->normalizedTime(), time);
    EXPECT_TRUE(rig.animator->getBool("Idle_2"));
  }
}

TEST_F(AnimatorTest, ATemplateNamesItsControllerAndMissingPartsAreReported) {
  // The scene gives the figure only two of the six parts, and the log then names the other four in
  // one line.
  const auto scene = readScene(nlohmann::json::parse(R"({ "objects": [
      { "name": "Zombie", "components": [ { "type": "Animator", "fields": { "controller": "animations/zombie" } } ],
        "children": [ { "name": "Body" }, { "name": "Head" } ] } ] })"),
                               "test.json", &world.assets());
  instantiateScene(scene, world.engine().scene());
  EXPECT_TRUE(
      world.log().contains("animations/zombie moves parts it does not have: LeftArm, LeftLeg, RightArm, RightLeg"));
  auto* animator = GameObject::find("Zombie")->getComponent<Animator>();
  animator->play("Die_1");
  world.frames(120);
  // The missing parts do not stop the animator: it still turns the Body it did find.
  EXPECT_NE(GameObject::find("Body")->transform().localRotation(), identityRotation());

  // A controller that cannot be found is refused while the scene is read, before any object is
  // made.
  EXPECT_THROW(readScene(nlohmann::json::parse(R"({ "objects": [ { "name": "Z",
      "components": [ { "type": "Animator", "fields": { "controller": "animations/nothing" } } ] } ] })"),
                         "test.json", &world.assets()),
               LoadError);
}

}  // namespace
}  // namespace bh
