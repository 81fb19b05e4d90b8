#pragma once
// The object paths of one file ("Canvas/ShopWindow") as a tree of names, so that no path is ever
// built as a string: concatenating every object's path costs the square of the file's depth
// times its names. A path is walked from a root, one name per step; under each parent the first
// object of a name is the one a path reaches, and a later namesake (with what lies below it) is
// unreachable. Steps are taken as Transform::find takes them (core/PathSteps.h). The index
// holds views of the names, which must outlive it.
#include <cstddef>
#include <string_view>
#include <unordered_map>

namespace bh {

class ObjectPaths {
public:
  static constexpr int none = -1;

  // The node of `name` under `parent` (`none` for a root), numbered from 0 in the order added;
  // `none` when a namesake was added there first.
  int add(int parent, std::string_view name);
  // The node the path reaches, or `none`.
  int find(std::string_view path) const;

private:
  struct Step {
    int parent;
    std::string_view name;
    bool operator==(const Step&) const = default;
  };
  struct StepHash {
    std::size_t operator()(const Step& step) const {
      return std::hash<std::string_view>()(step.name) ^ (static_cast<std::size_t>(step.parent) * 0x9e3779b97f4a7c15ull);
    }
  };
  std::unordered_map<Step, int, StepHash> nodes_;
  int count_ = 0;
};

}  // namespace bh
