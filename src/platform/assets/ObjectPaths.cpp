/*
 * Gives each named node of a tree a number and follows a path one hash lookup per step.
 */
#include "platform/assets/ObjectPaths.h"

#include "platform/core/PathSteps.h"

namespace bh {

int ObjectPaths::add(int parent, std::string_view name) {
  auto [entry, added] = nodes_.try_emplace(Step{parent, name}, count_);
  if (!added) return none;
  return count_++;
}

int ObjectPaths::find(std::string_view path) const {
  int at = none;
  for (std::string_view step; !(step = takePathStep(path)).empty();) {
    auto found = nodes_.find(Step{at, step});
    if (found == nodes_.end()) return none;
    at = found->second;
  }
  // An empty path takes no step and so gives `none`.
  return at;
}

}  // namespace bh
