// ParticleManager through frames: effect instances where they are asked for, removed after their
// life, silent while sounds are off; the confetti; and the game's effect templates themselves.
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "platform/assets/Instantiate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/ParticleManager.h"

namespace bh {
namespace {

using presentation::ParticleManager;

// Makes effects through the manager, lets game time pass and looks at what is left of them. The
// manager comes from the game's own template, so its fields hold the effects the game uses, and
// the ones left unset there serve for the error case. Particles are summed over an effect's whole
// hierarchy, since an effect can be built from several systems. The returned reference turns false
// once the instance has been removed, and that is how lifetimes are measured, with frames run to
// just before and just after the moment expected.
int particlesIn(GameObject& effect) {
  int count = 0;
  for (ParticleSystem* system : effect.getComponentsInChildren<ParticleSystem>()) count += system->particleCount();
  return count;
}

// One living system in the hierarchy is enough; an effect is over only when none of them is alive.
bool anyAlive(GameObject& effect) {
  for (ParticleSystem* system : effect.getComponentsInChildren<ParticleSystem>())
    if (system->isAlive()) return true;
  return false;
}

class ParticleManagerTest : public test::PresentationFixture {
protected:
  // The game's object, with its templates and confetti.
  ParticleManager& make() {
    GameObject& object = instantiate(*asset<Template>("templates/presentation/ParticleManager"));
    return *object.getComponent<ParticleManager>();
  }
};

TEST_F(ParticleManagerTest, AnEffectIsMadeWhereAskedAtTheTopLevelAndGoesAfterItsLife) {
  ParticleManager& effects = make();
  // A holder deep in the scene changes nothing: the instance stands on its own.
  GameObject& holder = GameObject::create("Holder");
  // An instance that took over the manager's parent would show up in the parent check below.
  effects.transform().setParent(&holder.transform());
  const Vector3 at(1, -3, 4);
  const Quaternion turned = angleAxis(30, axis::up);
  Ref<GameObject> blast = effects.createParticle(effects.explosionParticle, at, turned, 3);
  ASSERT_TRUE(blast);
  EXPECT_EQ(blast->transform().parent(), nullptr);
  EXPECT_NEAR(glm::distance(blast->transform().position(), at), 0, 1e-5f);
  // The dot product is compared with +1 and not by its size, so the quaternion must also have the
  // same sign.
  EXPECT_NEAR(glm::dot(blast->transform().rotation(), turned), 1, 1e-5f);
  EXPECT_GT(particlesIn(*blast), 0) << "its first bursts are there at once";

  // 2.9 s and then 0.15 s more put the two checks on either side of the 3 s life, each with a
  // margin of several frames.
  seconds(2.9f);
  EXPECT_TRUE(blast);
  seconds(0.15f);
  EXPECT_FALSE(blast) << "gone 3 s after it was made";
}

TEST_F(ParticleManagerTest, TheParentFormUsesTheParentsPoseWithoutAttaching) {
  ParticleManager& effects = make();
  GameObject& zombie = GameObject::create("Zombie");
  zombie.transform().setPosition({2, 0, 5});
  zombie.transform().setRotation(angleAxis(90, axis::up));
  Ref<GameObject> gore = effects.createParticle(effects.goreParticle, zombie, 5);
  ASSERT_TRUE(gore);
  EXPECT_EQ(gore->transform().parent(), nullptr);
  EXPECT_NEAR(glm::distance(gore->transform().position(), zombie.transform().position()), 0, 1e-5f);
  EXPECT_NEAR(glm::dot(gore->transform().rotation(), zombie.transform().rotation()), 1, 1e-5f);
  // If the effect were a child of the zombie, it would be destroyed along with it.
  destroy(zombie);
  seconds(1);
  EXPECT_TRUE(gore) << "the effect outlives what it was made at";
}

TEST_F(ParticleManagerTest, WithSoundsOffAnEffectStillAppearsButSilent) {
  for (std::int32_t sounds : {1, 0}) {
    SCOPED_TRACE("sounds " + std::to_string(sounds));
    // Drops what the previous case played, so that played() lists this case's sounds alone.
    twin().clear();
    setSounds(sounds);
    ParticleManager& effects = make();
    Ref<GameObject> blast = effects.createParticle(effects.explosionParticle, Vector3(0, 0, 0), identityRotation(), 3);
    ASSERT_TRUE(blast);
    seconds(0.5f);
    EXPECT_GT(particlesIn(*blast), 0);
    EXPECT_EQ(blast->getComponent<AudioSource>()->enabled(), sounds == 1);
    // The source's enabled state and the recorded plays are checked separately: a silent effect
    // must have its source off and must also have asked for no sound.
    EXPECT_EQ(played(), sounds == 1 ? std::vector<std::string>{"sounds/explosion"} : std::vector<std::string>{});

    // A made effect keeps its state when the setting changes afterwards.
    setSounds(1 - sounds);
    seconds(0.1f);
    EXPECT_EQ(blast->getComponent<AudioSource>()->enabled(), sounds == 1);
  }
}

TEST_F(ParticleManagerTest, AnEffectThatIsNotSetIsAnErrorAndNothingIsMade) {
  ParticleManager& effects = make();
  // Counted after the manager is made, so its own object is already included and any increase
  // would be a stray instance.
  const std::size_t roots = sceneRoots().size();
  // The template leaves headShotParticle and dragonFireParticle unset. Both forms of the call then
  // return null and log one error each, which makes the two counted below.
  EXPECT_EQ(effects.createParticle(effects.headShotParticle, Vector3(0, 0, 0), identityRotation(), 3), nullptr);
  EXPECT_EQ(effects.createParticle(effects.dragonFireParticle, effects.gameObject(), 3), nullptr);
  EXPECT_EQ(sceneRoots().size(), roots);
  EXPECT_EQ(world.log().errors().size(), 2u);
}

TEST_F(ParticleManagerTest, TheConfettiIsHiddenFromCreationUntilShownAndThenStays) {
  ParticleManager& effects = make();
  ASSERT_TRUE(effects.confetieParticle);
  GameObject& confetti = *effects.confetieParticle;
  EXPECT_FALSE(confetti.activeSelf());
  // A second passes while hidden, to show that the system does not emit unseen and then appear
  // with particles already out.
  seconds(1);
  EXPECT_EQ(particlesIn(confetti), 0);

  effects.showConfeties();
  EXPECT_TRUE(confetti.activeInHierarchy());
  seconds(1);
  EXPECT_GT(particlesIn(confetti), 50);
  seconds(5);
  EXPECT_TRUE(confetti.activeSelf()) << "shown until the scene loads again";

  // No confetti set: nothing to show, and no complaint.
  effects.confetieParticle = nullptr;
  // Unlike createParticle with an unset effect, this logs nothing.
  effects.showConfeties();
  EXPECT_TRUE(world.log().errors().empty());
}

TEST_F(ParticleManagerTest, TheOneCreatedLastIsReached) {
  ParticleManager& first = make();
  EXPECT_EQ(ParticleManager::ins.get(), &first);
  // The first manager still exists at this point, so ins is taken over by the newer one and not
  // merely filled when empty.
  ParticleManager& second = make();
  EXPECT_EQ(ParticleManager::ins.get(), &second);
}

TEST_F(ParticleManagerTest, EachGameEffectShowsAtOnceAndEndsWithinTheLifeItIsGiven) {
  // The lives the game's calls give them; an effect still showing then would vanish mid-way.
  ParticleManager& effects = make();
  // Holds pointers to the manager's own fields, so the effects manager must outlive the table.
  const std::pair<const Asset<Template>*, float> games[] = {
      {&effects.explosionParticle, 3.0f},
      {&effects.stompParticle, 3.0f},
      {&effects.upgradeParticle, 3.0f},
      {&effects.goreParticle, 5.0f},
  };
  for (const auto& [effect, life] : games) {
    SCOPED_TRACE(effect->name());
    Ref<GameObject> made = effects.createParticle(*effect, Vector3(0, 0, 0), identityRotation(), life);
    ASSERT_TRUE(made);
    world.frame();
    EXPECT_GT(particlesIn(*made), 0);
    seconds(life - 0.1f);
    // A tenth of a second before its life ends the object must still exist, or there would be
    // nothing to ask whether it is alive.
    ASSERT_TRUE(made);
    EXPECT_FALSE(anyAlive(*made)) << "still showing when it is removed";
    // Takes the effect past its life, so it is gone before the next one is made.
    seconds(0.2f);
  }
}

}  // namespace
}  // namespace bh
