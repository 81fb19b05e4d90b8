#pragma once
// Object paths ("Canvas/ShopWindow") are walked one name at a time. Empty steps ("A//B", a
// trailing '/') are skipped, so that every walker (transforms, files, templates) reads a path alike.
#include <string_view>

namespace bh {

// Takes the next name off the front of `path`; empty once none is left.
inline std::string_view takePathStep(std::string_view& path) {
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (!step.empty()) return step;
  }
  return {};
}

}  // namespace bh
