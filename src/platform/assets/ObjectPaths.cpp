#include "platform/assets/ObjectPaths.h"

namespace bh {

int ObjectPaths::add(int parent, std::string_view name) {
  auto [entry, added] = nodes_.try_emplace(Step{parent, name}, count_);
  if (!added) return none;
  return count_++;
}

int ObjectPaths::find(std::string_view path) const {
  int at = none;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (step.empty()) continue;
    auto found = nodes_.find(Step{at, step});
    if (found == nodes_.end()) return none;
    at = found->second;
  }
  return at;
}

}  // namespace bh
