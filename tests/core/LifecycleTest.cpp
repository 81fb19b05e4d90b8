// The frame order, Awake/Start across instantiation, activation and end-of-frame destruction.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace bh {
namespace {

// Drives an engine through test::TestWorld and checks the order in which callbacks arrive.
// Recorder behaviours and a RecordingSystem append strings to one shared journal as the frame
// reaches them, and the cases compare that list with an expected order or search it. Where set-up
// callbacks would blur the result, a case clears the journal first, so that only the frames of
// interest remain. Small local behaviours act from inside Update or FixedUpdate where something
// has to happen or be read in mid-frame.
std::vector<std::string> journal;

// Writes every callback it gets as "name.Callback".
class Recorder : public Behaviour {
public:
  std::string label() const { return gameObject().name(); }
  // The name is read at the moment of the callback, so OnDestroy too needs its object still
  // reachable.
  void note(const std::string& what) { journal.push_back(label() + "." + what); }
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void FixedUpdate() override { note("FixedUpdate"); }
  void Update() override { note("Update"); }
  void LateUpdate() override { note("LateUpdate"); }
  void OnGUI() override { note("OnGUI"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
  void delayed() { note("Delayed"); }
  // Leaves no entry until it has been resumed once, so "Routine" marks the place in the frame
  // where routines waiting on nextFrame() go on.
  Routine waitAFrame() {
    co_await nextFrame();
    note("Routine");
  }
  template <class T>
  static void describe(TypeBuilder<T>& type) {
    // Makes the method known by its string, which is how invoke(&recorder, "delayed", 0) reaches
    // it.
    type.method("delayed", &Recorder::delayed);
  }
};
BH_COMPONENT(Recorder)

// Records the hooks a subsystem receives, to place them in the frame.
class RecordingSystem : public System {
public:
  void fixedStep(Engine&) override { journal.push_back("system.fixedStep"); }
  void sampleInput(Engine&) override { journal.push_back("system.sampleInput"); }
  void render(Engine&) override { journal.push_back("system.render"); }
  void renderOverlay(Engine&) override { journal.push_back("system.renderOverlay"); }
  void endOfFrame(Engine&) override { journal.push_back("system.endOfFrame"); }
};

class LifecycleTest : public ::testing::Test {
protected:
  // The journal is a global and outlives the fixture, so without this the entries of an earlier
  // case would carry over.
  void SetUp() override { journal.clear(); }
  test::TestWorld world;
};

TEST_F(LifecycleTest, OneFrameRunsTheCallbacksInTheEngineOrder) {
  world.engine().addSystem(std::make_unique<RecordingSystem>());
  GameObject& object = GameObject::create("A");
  Recorder& recorder = object.addComponent<Recorder>();
  // A delay of 0 does not call at once: the check below still finds only Awake and OnEnable, and
  // "Delayed" arrives with the frame.
  invoke(&recorder, "delayed", 0);
  startRoutine(recorder, recorder.waitAFrame());
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  journal.clear();

  world.frame(0.02f);  // exactly one fixed step
  // Start comes ahead of even the first FixedUpdate, the systems' fixedStep follows the
  // behaviours' FixedUpdate, and delayed calls and then routines fall between Update and
  // LateUpdate.
  EXPECT_EQ(journal, (std::vector<std::string>{"system.sampleInput", "A.Start", "A.FixedUpdate", "system.fixedStep",
                                               "A.Update", "A.Delayed", "A.Routine", "A.LateUpdate", "system.render",
                                               "A.OnGUI", "system.renderOverlay", "system.endOfFrame"}));
}

TEST_F(LifecycleTest, AFixedStepSeesAPressInTheFrameItHappens) {
  // The game reads the first touch in its physics step.
  class Toucher : public Behaviour {
  public:
    std::vector<int> touchesSeen;
    bool pressSeen = false;
    void FixedUpdate() override {
      touchesSeen.push_back(Input::touchCount());
      // The count is tested first because touch 0 exists only when there is at least one.
      if (Input::touchCount() > 0 && Input::getTouch(0).phase == TouchPhase::Began) pressSeen = true;
    }
  };
  Toucher& toucher = GameObject::create("T").addComponent<Toucher>();
  world.frame(0.02f);
  world.input().press({10, 20});
  world.frame(0.02f);
  // One entry for each 0.02 s frame: no touch before the press, one touch after it. If input were
  // sampled after the fixed steps, the second entry would still be 0.
  EXPECT_EQ(toucher.touchesSeen, (std::vector<int>{0, 1}));
  EXPECT_TRUE(toucher.pressSeen);
}

TEST_F(LifecycleTest, ASystemIsFoundByWhatItIsHoweverItWasHandedOver) {
  // Held as a System pointer on purpose: the static type says nothing of RecordingSystem, so
  // findSystem has to go by the object's real type.
  std::unique_ptr<System> plain = std::make_unique<RecordingSystem>();
  // Taken before the move, which leaves `plain` null.
  System* added = plain.get();
  world.engine().addSystem(std::move(plain));
  EXPECT_EQ(world.engine().findSystem<RecordingSystem>(), added);
}

TEST_F(LifecycleTest, FixedStepsFollowTheFrameClock) {
  GameObject::create("A").addComponent<Recorder>();
  auto fixedSteps = [] { return std::count(journal.begin(), journal.end(), "A.FixedUpdate"); };
  // Time left over carries into the next frame: 0.01 s is short of a 0.02 s step, the second 0.01
  // s completes it, and 0.05 s more gives two further steps with 0.01 s remaining.
  world.frame(0.01f);
  EXPECT_EQ(fixedSteps(), 0);
  world.frame(0.01f);
  EXPECT_EQ(fixedSteps(), 1);
  world.frame(0.05f);  // 0.07 s in all: three steps so far
  EXPECT_EQ(fixedSteps(), 3);
  EXPECT_FLOAT_EQ(Time::time(), 0.07f);
}

TEST_F(LifecycleTest, AwakeRunsParentsFirstAndSeesTheWholeTree) {
  GameObject& parent = world.engine().scene().createDetached("Parent");
  GameObject& child = world.engine().scene().createDetached("Child", &parent.transform());
  parent.addComponent<Recorder>();
  child.addComponent<Recorder>();
  EXPECT_TRUE(journal.empty()) << "nothing wakes before the tree is placed";
  world.engine().scene().place(parent, nullptr);
  // One place() call on the root wakes the whole tree, and each object gets Awake and OnEnable
  // together before the walk goes down to its child.
  EXPECT_EQ(journal, (std::vector<std::string>{"Parent.Awake", "Parent.OnEnable", "Child.Awake", "Child.OnEnable"}));
  EXPECT_EQ(GameObject::find("Child"), &child);
}

TEST_F(LifecycleTest, InactiveObjectsWakeAtTheirFirstActivationAndStartAfterwards) {
  GameObject& object = GameObject::create("A");
  // Has to come before addComponent, because a component added to an active object wakes at once.
  object.setActive(false);
  object.addComponent<Recorder>();
  world.frames(2);
  EXPECT_TRUE(journal.empty());
  object.setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  journal.clear();
  // Switched off and on with no frame between, so Start is still due; the check after the next
  // frame shows that it was not lost.
  object.setActive(false);
  object.setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.OnDisable", "A.OnEnable"})) << "Awake runs once";
  journal.clear();
  world.frame();
  EXPECT_EQ(journal.front(), "A.Start");
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartOnTheNextFrame) {
  class Spawner : public Behaviour {
  public:
    void Update() override {
      if (spawned) return;
      // Limits the case to one spawned object; otherwise each later Update would make another "B".
      spawned = true;
      GameObject::create("B").addComponent<Recorder>();
    }
    bool spawned = false;
  };
  GameObject::create("S").addComponent<Spawner>();
  world.frame();
  // Awake and OnEnable ran inside addComponent, in the middle of the Update pass. Start is due in
  // the next frame, and until then LateUpdate and OnGUI pass the new object by as well.
  EXPECT_EQ(journal, (std::vector<std::string>{"B.Awake", "B.OnEnable"})) << "no Update before Start";
  journal.clear();
  world.frame();
  EXPECT_EQ(journal.front(), "B.Start");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "B.Update"), journal.end());
}

TEST_F(LifecycleTest, DestroyedObjectsGoAtTheEndOfTheFrame) {
  GameObject& parent = GameObject::create("Parent");
  parent.addComponent<Recorder>();
  GameObject& child = GameObject::create("Child", &parent.transform());
  child.addComponent<Recorder>();
  // The plain references dangle once the objects are gone, so the checks after the frame go
  // through Refs, which can still be asked whether their target is alive.
  Ref<GameObject> parentRef(parent), childRef(child);
  world.frame();
  journal.clear();

  class Destroyer : public Behaviour {
  public:
    Ref<GameObject> target;
    void Update() override {
      if (target) destroy(*target);
      EXPECT_TRUE(target.alive()) << "still there for the rest of the frame";
    }
  };
  GameObject::create("D").addComponent<Destroyer>().target = parentRef;
  world.frame();
  EXPECT_FALSE(parentRef.alive());
  EXPECT_FALSE(childRef.alive());
  EXPECT_EQ(GameObject::find("Child"), nullptr);
  // Only the tail is compared, since the frame's ordinary callbacks come first and destruction
  // waits for the end. The child was never named in a destroy() call; it goes with its parent,
  // after it.
  const std::vector<std::string> ending(journal.end() - 4, journal.end());
  EXPECT_EQ(ending,
            (std::vector<std::string>{"Parent.OnDisable", "Parent.OnDestroy", "Child.OnDisable", "Child.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingTheFirstAndLastOfThreeLeavesTheMiddleOneAlone) {
  // As roots and as siblings under one parent: both lists lose two members in one frame.
  GameObject& parent = GameObject::create("Parent");
  // The null pointer stands for "no parent", which makes the three objects roots. It needs the
  // cast because the list's element type cannot be deduced from nullptr and a Transform* together.
  for (Transform* under : {static_cast<Transform*>(nullptr), &parent.transform()}) {
    journal.clear();
    GameObject& a = GameObject::create("A", under);
    GameObject& b = GameObject::create("B", under);
    GameObject& c = GameObject::create("C", under);
    for (GameObject* each : {&a, &b, &c}) each->addComponent<Recorder>();
    world.frame();
    Ref<GameObject> kept(b);
    destroy(a);
    destroy(c);
    // This frame carries out both destructions; the journal is then cleared so that the following
    // frame alone has to show B being updated.
    world.frame();
    journal.clear();
    world.frame();
    ASSERT_TRUE(kept.alive());
    EXPECT_EQ(GameObject::find("B"), &b);
    EXPECT_EQ(GameObject::find("A"), nullptr);
    EXPECT_EQ(GameObject::find("C"), nullptr);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "B.Update"), journal.end());
    if (under) {
      ASSERT_EQ(under->childCount(), 1);
      EXPECT_EQ(&under->child(0).gameObject(), &b);
    } else {
      // The parent was created before the loop, so it stands ahead of B among the roots.
      EXPECT_EQ(sceneRoots(), (std::vector<GameObject*>{&parent, &b}));
    }
    // Clears the way for the next round, which creates its own "B" and looks it up by name.
    destroy(b);
    world.frame();
  }
}

TEST_F(LifecycleTest, ABehaviourDestroyedAloneAndWithItsObjectHearsOnDestroyOnce) {
  GameObject& object = GameObject::create("A");
  Recorder& recorder = object.addComponent<Recorder>();
  world.frame();
  journal.clear();
  // The behaviour is now due for destruction twice in one frame, by itself and through its object,
  // yet each closing callback may be heard only once.
  destroy(recorder);
  destroy(object);
  world.frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.OnDestroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.OnDisable"), 1);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForItsTime) {
  Ref<GameObject> object(GameObject::create("A"));
  destroy(*object, 0.5f);
  // At 1/60 s a frame, 29 frames make about 0.483 s and 31 make about 0.517 s. The frame that
  // lands on 0.5 s itself is passed over, as rounding could decide it either way.
  world.frames(29);
  EXPECT_TRUE(object.alive());
  world.frames(2);
  EXPECT_FALSE(object.alive());
}

TEST_F(LifecycleTest, AMissingObjectStopsOnlyTheStepThatNeededIt) {
  class Reacher : public Behaviour {
  public:
    Ref<GameObject> gone;
    bool before = false, after = false;
    void Update() override {
      before = true;
      gone->setName("x");  // throws: the object has been destroyed
      after = true;
    }
  };
  Ref<GameObject> doomed(GameObject::create("Doomed"));
  destroy(*doomed);
  // The Ref goes dead only when this frame ends, so Reacher is made afterwards.
  world.frame();
  Reacher& reacher = GameObject::create("R").addComponent<Reacher>();
  reacher.gone = doomed;
  // Created after Reacher and so called after it: hearing Later.Update shows that the pass went on
  // beyond the exception.
  GameObject::create("Later").addComponent<Recorder>();
  world.frame();
  world.frame();
  EXPECT_TRUE(reacher.before);
  EXPECT_FALSE(reacher.after);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Later.Update"), journal.end()) << "the frame went on";
  ASSERT_FALSE(world.log().errors().empty());
  EXPECT_NE(world.log().errors().front().find("MissingObject in Reacher"), std::string::npos);
  EXPECT_NE(world.log().errors().front().find(".Update"), std::string::npos);
}

TEST_F(LifecycleTest, ADisabledBehaviourGetsNoFrameCallbacks) {
  Recorder& recorder = GameObject::create("A").addComponent<Recorder>();
  world.frame();
  recorder.setEnabled(false);
  // Drops the OnDisable entry that setEnabled(false) has just caused.
  journal.clear();
  world.frame();
  EXPECT_EQ(journal, (std::vector<std::string>{}));
}

}  // namespace
}  // namespace bh
