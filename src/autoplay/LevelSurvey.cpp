/*
 * Gathers what would keep a level template from being played into one list of problems. A failed
 * template check ends the survey at once, while later findings are added and the survey goes on.
 * Zombies are read from the template's own object tree; the template is then instantiated so that
 * the navigation mesh, targets, bins and conveyors can be queried as live objects. Those queries
 * find objects in the loaded scene, so they have to come after the instantiation.
 */
#include "autoplay/LevelSurvey.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "autoplay/WorldBox.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/FloatText.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavWorld.h"
#include "play/Level.h"
#include "play/LevelCheck.h"
#include "presentation/PlatformMover.h"
#include "zombies/ZombieAI.h"
#include "zombies/ZombieTarget.h"

namespace bh::autoplay {
namespace {

// A zombie's feet may be this far beside the mesh (the agent's radius) and above or below it (a step).
constexpr float besideMesh = 0.35f, aboveMesh = 0.5f;
// A zombie within this of its target has reached it and starts to wander there.
constexpr float reachedTarget = 5;

// A zombie where the file puts it, before its agent is placed on the mesh.
struct PlacedZombie {
  std::string name;
  Vector3 feet;
  bool free;
};

// Scale applies first, then rotation, then translation; the result is relative to the parent, so
// the caller multiplies it by the parent's matrix.
Matrix4 poseOf(const ObjectDescription& object) {
  return glm::translate(Matrix4(1), object.position) * glm::mat4_cast(object.rotation) *
         glm::scale(Matrix4(1), object.scale);
}

// Walks the tree depth first, handing each object's world matrix down to its children, so a
// zombie's feet are the translation column of the product. An inactive object ends the walk for
// its whole subtree: zombies below it are neither counted nor checked.
void collectZombies(const ObjectDescription& object, const Matrix4& parent, std::vector<PlacedZombie>& found) {
  if (!object.active) return;
  const Matrix4 world = parent * poseOf(object);
  if (const auto* zombie = object.getComponent<zombies::ZombieAI>())
    found.push_back({object.name, Vector3(world[3]), !zombie->forceIdle});
  for (const ObjectDescription& child : object.children) collectZombies(child, world, found);
}

std::string at(const Vector3& point) {
  return "(" + formatFloat(point.x) + ", " + formatFloat(point.y) + ", " + formatFloat(point.z) + ")";
}

class Surveyor {
public:
  Surveyor(const Template& level, LevelSurvey& survey) : level_(level), survey_(survey) {}

  void run() {
    // The code below takes the Level component for granted, so a template that fails here must not
    // get past this block.
    if (std::string problem = play::levelTemplateProblem(level_); !problem.empty()) {
      survey_.problems.push_back(problem);
      survey_.refused = true;
      return;
    }
    survey_.supply = level_.getComponent<play::Level>()->missileCount;
    if (survey_.supply < 1) problem("has no missiles to launch (missileCount " + std::to_string(survey_.supply) + ")");
    std::vector<PlacedZombie> zombies;
    collectZombies(level_.root, Matrix4(1), zombies);
    survey_.zombies = static_cast<int>(zombies.size());
    if (zombies.empty()) problem("has no zombies, so it can never be cleared");
    GameObject& made = instantiate(level_);
    NavWorld* navigation = made.scene().findService<NavWorld>();
    if (!navigation || !navigation->hasMesh()) {
      problem("has no navigation mesh (a NavMeshSurface on the root over static ground)");
    } else {
      checkZombies(*navigation, zombies);
    }
    checkConveyors();
  }

private:
  void problem(const std::string& text) { survey_.problems.push_back("Level template " + level_.name + " " + text); }

  void checkZombies(const NavWorld& navigation, const std::vector<PlacedZombie>& zombies) {
    const std::vector<zombies::ZombieTarget*> targets = findObjectsOfType<zombies::ZombieTarget>();
    for (const PlacedZombie& zombie : zombies) {
      const auto onMesh = navigation.nearestPoint(zombie.feet);
      // With no nearest point `beside` is true, and the test below stops before it reads
      // onMesh->y. The sideways and vertical limits apply separately: 0.3 aside and 0.4 above
      // passes, 0.4 aside at the same height does not.
      const bool beside = !onMesh || std::hypot(onMesh->x - zombie.feet.x, onMesh->z - zombie.feet.z) > besideMesh;
      if (beside || std::abs(onMesh->y - zombie.feet.y) > aboveMesh) {
        problem("has " + zombie.name + " off the navigation mesh at " + at(zombie.feet));
        continue;
      }
      // Without a target zombies wander where they stand.
      if (!zombie.free || targets.empty()) continue;
      const Vector3 target = targets.front()->transform().position();
      // Only the first target found is used, for every free zombie. A path that stops short still
      // passes when its end is under 5 units from the target: 4.9 is accepted, 5 is reported.
      const auto path = navigation.findPath(zombie.feet, target);
      if (!path || glm::distance(path->back(), target) >= reachedTarget)
        problem("has " + zombie.name + " with no path over the navigation mesh to its ZombieTarget at " + at(target));
    }
  }

  void checkConveyors() {
    std::vector<WorldBox> bins;
    for (GameObject* bin : GameObject::findAllWithTag("PlatformEnd"))
      if (auto box = boxOf(*bin)) bins.push_back(*box);
    for (presentation::PlatformMover* conveyor : findObjectsOfType<presentation::PlatformMover>()) {
      const Vector3 direction = conveyor->transform().forward();
      const std::string name = conveyor->gameObject().name();
      for (const Ref<GameObject>& carried : conveyor->platformObjects) {
        // An empty reference is reported and skipped, since reachesBin needs a live object.
        if (!carried) {
          problem("has a conveyor " + name + " carrying an object that is not there");
          continue;
        }
        if (!reachesBin(*carried, direction, bins))
          problem("has " + carried->name() + " on the conveyor " + name + " riding to no \"PlatformEnd\"");
      }
    }
  }

  // Along the belt the block comes over a bin that lies below it, and drops in.
  static bool reachesBin(GameObject& block, const Vector3& direction, const std::vector<WorldBox>& bins) {
    const Vector3 from = block.transform().position();
    // Takes the block as a unit cube stretched by its scale and uses the wider horizontal side
    // whatever its heading: scales of 0.5 on x and 2 on z give a margin of 1.
    const float halfSize = 0.5f * std::max(block.transform().lossyScale().x, block.transform().lossyScale().z);
    // The result is tested for presence, not value, so a block already over a bin, at distance 0,
    // counts as reaching it.
    for (const WorldBox& bin : bins)
      if (bin.low.y <= from.y && flatDistanceTo(bin, from, direction, halfSize)) return true;
    return false;
  }

  const Template& level_;
  LevelSurvey& survey_;
};

}  // namespace

LevelSurvey surveyLevel(const Template& level) {
  LevelSurvey survey;
  Surveyor(level, survey).run();
  return survey;
}

}  // namespace bh::autoplay
