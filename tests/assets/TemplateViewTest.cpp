// Templates read and changed in code: their components are prototypes that every later instance
// copies, while each instance's references still point at its own objects.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace bh {
namespace {

// Changes a template's prototype components in code and checks what the instances made afterwards
// receive. Flight holds plain values and two references, and notes the velocity its Awake saw,
// which tells a copy made before Awake from one made after. The fixture loads the missile template
// and launch makes an instance of it, so the order of change and launch decides which values an
// instance has. The template is held through a pointer to const, yet getComponent hands out
// prototypes that can be changed.
class Flight : public Behaviour {
public:
  Vector3 velocity{0, 0, 0};
  float fuel = 0;
  Ref<GameObject> body;
  Ref<SphereCollider> bodyCollider;
  Vector3 velocityAtAwake{0, 0, 0};

  void Awake() override { velocityAtAwake = velocity; }

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    // velocityAtAwake is not described, because it is written by Awake and must not be filled from
    // a file.
    type.field("velocity", &Flight::velocity)
        .field("fuel", &Flight::fuel)
        .field("body", &Flight::body)
        .field("bodyCollider", &Flight::bodyCollider);
  }
};
BH_COMPONENT(Flight)

class Launcher : public Behaviour {
public:
  // Refers to the loaded template itself, so changes made to that template in code are seen
  // through this field.
  Asset<Template> missile;
  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("missile", &Launcher::missile);
  }
};
BH_COMPONENT(Launcher)

class TemplateViewTest : public ::testing::Test {
protected:
  test::TestWorld world{{}, BRIMHOLLOW_TEST_FIXTURES};
  // Must stay below world: members are initialised in the order they are declared, and this one
  // loads through it.
  std::shared_ptr<const Template> missile = world.assets().load<Template>("templates/missile");

  GameObject& launch() { return instantiate(*missile, {0, 0, 0}, {1, 0, 0, 0}); }
};

TEST_F(TemplateViewTest, AFieldChangedOnTheTemplateReachesEveryLaterInstance) {
  // Launched before the change, to show at the end that the change does not reach back.
  GameObject& before = launch();
  Flight* flight = missile->getComponent<Flight>();
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->velocity, Vector3(0, 0, 10)) << "the prototype reads the file's values";
  EXPECT_FALSE(flight->hasGameObject());

  // Only the velocity changes; fuel keeps the file's 3, which the loop checks as well.
  flight->velocity = {0, 5, 20};
  GameObject& first = launch();
  GameObject& second = launch();
  for (GameObject* made : {&first, &second}) {
    const Flight& copy = *made->getComponent<Flight>();
    EXPECT_EQ(copy.velocity, Vector3(0, 5, 20));
    EXPECT_EQ(copy.velocityAtAwake, Vector3(0, 5, 20)) << "copied before Awake";
    EXPECT_EQ(copy.fuel, 3.0f) << "what was not changed keeps the file's value";
  }
  EXPECT_EQ(before.getComponent<Flight>()->velocity, Vector3(0, 0, 10)) << "an earlier instance keeps its own";
  // A fresh prototype on each request would lose the changes made through an earlier pointer.
  EXPECT_EQ(missile->getComponent<Flight>(), flight) << "one prototype per component";
}

TEST_F(TemplateViewTest, EveryReferenceToATemplateOfThatNameSeesTheChange) {
  // Changed before the launcher is loaded, so its missile field has to find the template already
  // in the cache: reading the file again would give 3, not 9.
  missile->getComponent<Flight>()->fuel = 9;
  auto launcherTemplate = world.assets().load<Template>("templates/launcher");
  GameObject& launcher = instantiate(*launcherTemplate);
  const Asset<Template>& field = launcher.getComponent<Launcher>()->missile;
  EXPECT_EQ(field->getComponent<Flight>()->fuel, 9.0f);
  // Here instantiate is given the Asset itself and not the template behind it, and must reach the
  // same changed prototype.
  EXPECT_EQ(instantiate(field, {0, 0, 0}, {1, 0, 0, 0}).getComponent<Flight>()->fuel, 9.0f);

  // Read again from the file, the template is as the file says.
  world.assets().clearCache();
  // The fixture's own pointer still keeps the changed template alive, so the 3 can only come from
  // a newly read one.
  EXPECT_EQ(world.assets().load<Template>("templates/missile")->getComponent<Flight>()->fuel, 3.0f);
}

TEST_F(TemplateViewTest, ReferencesPointAtEachInstancesOwnObjects) {
  Flight* flight = missile->getComponent<Flight>();
  EXPECT_FALSE(flight->body) << "a prototype has no objects to point at";
  // A wrong target for the prototype's reference: if it were copied, both instances would point
  // here and not at their own child.
  GameObject& elsewhere = GameObject::create("Elsewhere");
  flight->body = &elsewhere;  // never copied: an instance resolves the file's path
  flight->velocity = {1, 1, 1};
  GameObject& first = launch();
  GameObject& second = launch();
  for (GameObject* made : {&first, &second}) {
    const Flight& copy = *made->getComponent<Flight>();
    GameObject& ownBody = made->transform().child(0).gameObject();
    // The two bodies have different addresses, so both rounds pass only if each instance resolved
    // the path among its own objects.
    EXPECT_EQ(copy.body.get(), &ownBody);
    EXPECT_EQ(copy.bodyCollider.get(), ownBody.getComponent<SphereCollider>());
  }
}

TEST_F(TemplateViewTest, ChildComponentsAndTheEnabledFlagAreReachedByPath) {
  // The path starts below the root: "Body" is the root's child, and no path means the root itself.
  SphereCollider* collider = missile->getComponent<SphereCollider>("Body");
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->radius(), 0.25f);
  collider->setRadius(0.75f);
  collider->setEnabled(false);
  EXPECT_EQ(missile->getComponent<SphereCollider>(), nullptr) << "the root has none";
  // A path that leads to no such component gives null and does not throw, directly under the root
  // as well as one level deeper.
  EXPECT_EQ(missile->getComponent<SphereCollider>("Nose"), nullptr);
  EXPECT_EQ(missile->getComponent<SphereCollider>("Body/Nose"), nullptr);

  SphereCollider& copy = *launch().transform().child(0).gameObject().getComponent<SphereCollider>();
  // The file says 0.25, so 0.75 shows that a child's prototype is copied just as the root's is.
  EXPECT_EQ(copy.radius(), 0.75f);
  EXPECT_FALSE(copy.enabled());
}

TEST_F(TemplateViewTest, APrototypeHasNoObjectToReach) {
  Flight& flight = *missile->getComponent<Flight>();
  // Anything that needs the owning object throws, while isActiveAndEnabled and typeName still
  // answer without one.
  EXPECT_THROW(flight.gameObject(), MissingObject);
  EXPECT_THROW(flight.transform(), MissingObject);
  EXPECT_THROW(flight.getComponent<MeshRenderer>(), MissingObject);
  EXPECT_FALSE(flight.isActiveAndEnabled());
  EXPECT_EQ(flight.typeName(), "Flight");
}

TEST_F(TemplateViewTest, AMaterialPutOnTheTemplatesRendererShowsOnItsInstances) {
  // As the launcher paints the next missile: the file's material field of the root renderer.
  auto glow = std::make_shared<const Material>("Unlit", Color{1, 0.5f, 0, 1});
  missile->getComponent<MeshRenderer>()->materialAsset = Asset<Material>("materials/glow", glow, nullptr);
  // An own copy made on the template: every instance gets a copy of it, its own to change.
  missile->getComponent<MeshRenderer>("Body")->material().setColor({0, 1, 0, 1});

  GameObject& first = launch();
  GameObject& second = launch();
  MeshRenderer& firstRoot = *first.getComponent<MeshRenderer>();
  // Compares addresses: until an instance asks for its own material, it draws the shared one
  // itself and not a copy.
  EXPECT_EQ(&firstRoot.drawnMaterial(), glow.get());
  EXPECT_EQ(&second.getComponent<MeshRenderer>()->drawnMaterial(), glow.get());
  // material() gives this renderer a copy of its own before the colour is set, so the glow that
  // the second instance draws stays as it was.
  firstRoot.material().setColor({0, 0, 1, 1});
  EXPECT_EQ(second.getComponent<MeshRenderer>()->drawnMaterial().color(), glow->color()) << "one instance's change";

  MeshRenderer& firstBody = *first.transform().child(0).gameObject().getComponent<MeshRenderer>();
  MeshRenderer& secondBody = *second.transform().child(0).gameObject().getComponent<MeshRenderer>();
  EXPECT_EQ(firstBody.drawnMaterial().color(), (Color{0, 1, 0, 1}));
  // The first body turns red, while the second and the prototype must both stay green: each has
  // its own copy.
  firstBody.material().setColor({1, 0, 0, 1});
  EXPECT_EQ(secondBody.drawnMaterial().color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(missile->getComponent<MeshRenderer>("Body")->drawnMaterial().color(), (Color{0, 1, 0, 1}));

  // A material made in code and shared: later instances share it too.
  auto shared = std::make_shared<const Material>("Standard", Color{0.2f, 0.2f, 0.2f, 1});
  // Takes the place of the glow set on the same renderer above, for instances launched from here
  // on.
  missile->getComponent<MeshRenderer>()->setSharedMaterial(shared);
  EXPECT_EQ(&launch().getComponent<MeshRenderer>()->drawnMaterial(), shared.get());
}

}  // namespace
}  // namespace bh
