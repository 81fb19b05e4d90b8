// The frame passes: which behaviours each callback reaches, in what order, and how changes made
// during a pass (disabling, deactivating, creating, destroying) show in it.
#include <gtest/gtest.h>

#include <functional>

#include "TestWorld.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace bh {
namespace {

// Checks which behaviours the frame calls for each callback and in what order. One case works on
// types alone and compares the set of callbacks that ownCallbacks reports with the overrides
// declared here. The fixture's cases build trees of Noters, run frames and read the calls back
// from the shared `heard` list through heardIn(). Changes in mid-pass are made from a Noter's
// onUpdate and judged by the rest of that frame or by the next one.
std::vector<std::string> heard;

// Notes its object's name in every pass; `onUpdate` lets a case act from inside the Update pass.
class Noter : public Behaviour {
public:
  std::function<void()> onUpdate;
  void FixedUpdate() override { heard.push_back(gameObject().name() + ".FixedUpdate"); }
  void Update() override {
    // Noted before onUpdate runs, so the acting object's own entry stands whatever the action
    // changes.
    heard.push_back(gameObject().name() + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { heard.push_back(gameObject().name() + ".LateUpdate"); }
};

// The body is empty because the mask goes by the override, not by what it does. It also writes
// nothing to `heard`, so it can join a pass without showing in heardIn().
class OnlyLate : public Behaviour {
public:
  void LateUpdate() override {}
};
// Overrides nothing itself; the LateUpdate bit has to come from its base.
class LateChild : public OnlyLate {};
class HiddenUpdate : public Behaviour {
  void Update() override {}  // private: the mask cannot see it, so counts it
};
class StartOnly : public Behaviour {
public:
  void Start() override {}
};

constexpr CallbackMask bit(Callback callback) { return callbackBit(callback); }

TEST(CallbackMaskTest, ATypeCountsTheCallbacksItOrABaseBelowBehaviourOverrides) {
  struct Case {
    const char* type;
    CallbackMask found, expected;
  };
  // Behaviour's own row expects 0: it is the base that offers the callbacks, and only overrides
  // below it count.
  const Case cases[] = {
      {"Noter", ownCallbacks<Noter>(),
       CallbackMask(bit(Callback::FixedUpdate) | bit(Callback::Update) | bit(Callback::LateUpdate))},
      {"OnlyLate", ownCallbacks<OnlyLate>(), bit(Callback::LateUpdate)},
      {"LateChild", ownCallbacks<LateChild>(), bit(Callback::LateUpdate)},
      {"HiddenUpdate", ownCallbacks<HiddenUpdate>(), bit(Callback::Update)},
      {"StartOnly", ownCallbacks<StartOnly>(), bit(Callback::Start)},
      {"Behaviour", ownCallbacks<Behaviour>(), 0},
      {"Transform", ownCallbacks<Transform>(), 0},
      {"Rigidbody", ownCallbacks<Rigidbody>(), 0},
      {"BoxCollider", ownCallbacks<BoxCollider>(), 0},
      {"MeshRenderer", ownCallbacks<MeshRenderer>(), 0},
  };
  for (const Case& entry : cases) EXPECT_EQ(entry.found, entry.expected) << entry.type;
  // The registry records the same mask for what templates and the host add.
  EXPECT_EQ(ComponentRegistry::instance().find("Rigidbody")->callbacks(), 0);
  EXPECT_EQ(ComponentRegistry::instance().find("MeshRenderer")->callbacks(), 0);
}

class PassTest : public ::testing::Test {
protected:
  void SetUp() override { heard.clear(); }
  // The objects heard in one callback, in order.
  std::vector<std::string> heardIn(const std::string& callback) const {
    // The dot is needed: "A.LateUpdate" also ends with "Update", and without the dot it would be
    // taken for an Update of "A.Late". With it, "C1.Update" gives "C1".
    const std::string suffix = "." + callback;
    std::vector<std::string> names;
    for (const std::string& entry : heard)
      if (entry.size() > suffix.size() && entry.ends_with(suffix))
        names.push_back(entry.substr(0, entry.size() - suffix.size()));
    return names;
  }
  Noter& noter(const char* name, Transform* parent = nullptr) {
    return GameObject::create(name, parent).addComponent<Noter>();
  }
  // Gives the number of entries in a callback's pass list, which shows components that are listed
  // even if they write nothing to `heard`.
  std::size_t passLength(Callback callback) { return world.engine().scene().passes().list(callback).size(); }
  test::TestWorld world;
};

TEST_F(PassTest, PassesFollowTheTreeOrderWhateverTheCreationOrder) {
  Noter& a = noter("A");
  noter("B");
  world.frame();
  noter("A1", &a.transform());  // created last, called before B
  noter("C");                   // spawned at the end
  // Belongs to the LateUpdate pass only and is silent, so the two passes can still be compared as
  // equal below.
  GameObject::create("A2", &a.transform()).addComponent<OnlyLate>();
  noter("C1", &GameObject::find("C")->transform());
  // These frames let the new objects start; the list is then cleared and one settled frame is
  // examined.
  world.frame();
  world.frame();
  heard.clear();
  world.frame();
  EXPECT_EQ(heardIn("Update"), (std::vector<std::string>{"A", "A1", "B", "C", "C1"}));
  EXPECT_EQ(heardIn("LateUpdate"), heardIn("Update"));

  // Moves a running behaviour without creating anything. The walk goes down before it goes on, so
  // B now follows C1 and comes last.
  GameObject::find("B")->transform().setParent(&GameObject::find("C1")->transform());
  heard.clear();
  world.frame();
  EXPECT_EQ(heardIn("Update"), (std::vector<std::string>{"A", "A1", "C", "C1", "B"}));
}

TEST_F(PassTest, ABehaviourDisabledOrDeactivatedDuringAPassIsNotCalledLaterInIt) {
  Noter& first = noter("First");
  Noter& disabled = noter("Disabled");
  Noter& deactivated = noter("Deactivated");
  noter("Last");
  world.frame();
  // First stands ahead of the other two in the tree, so its action takes effect before the pass
  // reaches them.
  first.onUpdate = [&] {
    disabled.setEnabled(false);
    deactivated.gameObject().setActive(false);
  };
  heard.clear();
  world.frame();
  EXPECT_EQ(heardIn("Update"), (std::vector<std::string>{"First", "Last"}));
  EXPECT_EQ(heardIn("LateUpdate"), (std::vector<std::string>{"First", "Last"}));
  // Both had their Start in the first frame, so nothing holds them back once enabled. A newly made
  // behaviour, by contrast, sits out the rest of the frame.
  first.onUpdate = [&] {
    disabled.setEnabled(true);
    deactivated.gameObject().setActive(true);
  };
  heard.clear();
  world.frame();
  EXPECT_EQ(heardIn("Update"), (std::vector<std::string>{"First", "Disabled", "Deactivated", "Last"}))
      << "enabled again during the pass, after its Start, it is called later in that pass";
}

TEST_F(PassTest, ABehaviourMadeDuringAPassWaitsForItsStart) {
  Noter& spawner = noter("Spawner");
  world.frame();
  // At the end of the tree (appended while the pass runs) and under an earlier object (rebuilt).
  spawner.onUpdate = [&] {
    noter("Spawned");
    noter("Child", &spawner.transform());
    spawner.gameObject().addComponent<OnlyLate>();
    spawner.onUpdate = nullptr;
  };
  heard.clear();
  world.frame();
  // Spawned and Child have not started yet, so the pass leaves them out although they exist by
  // now.
  EXPECT_EQ(heardIn("LateUpdate"), (std::vector<std::string>{"Spawner"}));
  heard.clear();
  world.frame();
  // Child was made after Spawned but is called before it, as it hangs under Spawner in the tree.
  EXPECT_EQ(heardIn("Update"), (std::vector<std::string>{"Spawner", "Child", "Spawned"}));
}

TEST_F(PassTest, ADestroyedBehaviourIsNotCalledAfterItsFrameNorConfusedWithANewOne) {
  Noter& doomed = noter("Doomed");
  Noter& killer = noter("Killer");
  world.frame();
  killer.onUpdate = [&] {
    // Doomed comes before Killer and has already had its Update; the destruction waits, so its
    // LateUpdate still follows in this frame.
    destroy(doomed.gameObject());
    killer.onUpdate = nullptr;
  };
  heard.clear();
  world.frame();
  EXPECT_EQ(heardIn("LateUpdate"), (std::vector<std::string>{"Doomed", "Killer"})) << "it lasts until the frame ends";
  noter("Newcomer");  // may take the freed place in the passes
  heard.clear();
  world.frame();
  world.frame();
  // Two frames give the pair twice. An entry left over from Doomed, or a second one for Newcomer,
  // would break the pattern.
  EXPECT_EQ(heardIn("Update"), (std::vector<std::string>{"Killer", "Newcomer", "Killer", "Newcomer"}));
}

TEST_F(PassTest, PhysicsAndRenderComponentsAreInNoPass) {
  for (int i = 0; i < 3; ++i) {
    GameObject& box = GameObject::create("Box");
    box.addComponent<BoxCollider>();
    box.addComponent<Rigidbody>();
    box.addComponent<MeshRenderer>();
  }
  noter("Noter");
  GameObject::create("Late").addComponent<OnlyLate>();
  world.frame();
  EXPECT_EQ(passLength(Callback::FixedUpdate), 1u);
  EXPECT_EQ(passLength(Callback::Update), 1u);
  // Noter and OnlyLate. The three boxes hold nine components between them, and none of those may
  // add to a list, so the cost of a pass does not grow with them.
  EXPECT_EQ(passLength(Callback::LateUpdate), 2u);
  EXPECT_EQ(passLength(Callback::OnGUI), 0u);
  EXPECT_TRUE(GameObject::find("Box")->getComponent<Rigidbody>()->started()) << "they start all the same";
}

TEST_F(PassTest, StartsRunInCreationOrderEvenForAnObjectActivatedLater) {
  class Starter : public Behaviour {
  public:
    void Start() override { heard.push_back(gameObject().name() + ".Start"); }
  };
  GameObject& early = GameObject::create("Early");
  // Set before the component is added, so Early's Starter wakes only after Late's has been set up.
  // A list kept in order of waking would start Late first.
  early.setActive(false);
  early.addComponent<Starter>();
  GameObject::create("Late").addComponent<Starter>();
  early.setActive(true);
  world.frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"Early.Start", "Late.Start"}));
}

}  // namespace
}  // namespace bh
