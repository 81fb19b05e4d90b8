/*
 * Finds the first reason a level template cannot be played and reports it after the template's
 * name. The Level is looked up first because both lists are read through it; then the lists must
 * hold entries, and last the entries are tested, missiles before materials.
 */
#include "play/LevelCheck.h"

#include "combat/Missile.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "play/Level.h"

namespace bh::play {
namespace {

// The unset case must come first, since the later tests and their messages go through the
// reference.
std::string missileProblem(const Asset<Template>& missile) {
  if (!missile) return "a missile template that is not set";
  if (!missile->getComponent<combat::Missile>()) return missile.name() + " has no Missile on its root";
  if (!missile->getComponent<Rigidbody>()) return missile.name() + " has no Rigidbody on its root";
  if (!missile->getComponent<MeshRenderer>()) return missile.name() + " has no MeshRenderer on its root";
  return {};
}

}  // namespace

std::string levelTemplateProblem(const Template& level) {
  const std::string name = "Level template " + level.name;
  const Level* definition = level.getComponent<Level>();
  if (!definition) return name + " has no Level on its root";
  if (definition->missilePrefabs.empty()) return name + " has no missile templates";
  if (definition->missileMaterials.empty()) return name + " has no missile materials";
  for (auto& missile : definition->missilePrefabs)
    if (std::string problem = missileProblem(missile); !problem.empty()) return name + ": " + problem;
  for (auto& material : definition->missileMaterials)
    if (!material) return name + ": a missile material that is not set";
  return {};
}

}  // namespace bh::play
