#pragma once
// A figure built the way the zombie controller documents its parts: a root at the feet and six
// parts directly under it, each with its origin at its joint.
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace bh::test {

struct ZombieRig {
  struct Part {
    const char* name;
    Vector3 joint;
    Vector3 reach;  // from the joint to the far end of the part's shape
  };
  static constexpr Part parts[] = {
      {"Body", {0, 1, 0}, {0, 0.6f, 0}},
      {"Head", {0, 1.6f, 0}, {0, 0.3f, 0}},
      {"LeftArm", {-0.35f, 1.5f, 0}, {0, -0.7f, 0}},
      {"RightArm", {0.35f, 1.5f, 0}, {0, -0.7f, 0}},
      {"LeftLeg", {-0.15f, 1, 0}, {0, -1, 0}},
      {"RightLeg", {0.15f, 1, 0}, {0, -1, 0}},
  };

  explicit ZombieRig(const Asset<AnimatorController>& controller) : root(GameObject::create("Zombie")) {
    for (const Part& part : parts)
      GameObject::create(part.name, &root.transform()).transform().setLocalPosition(part.joint);
    root.setActive(false);  // the controller is in place when the animator wakes, as a template sets it
    animator = &root.addComponent<Animator>();
    animator->controller = controller;
    root.setActive(true);
  }

  // The far end of every part and a point on its front face: what a viewer sees move and turn.
  std::vector<Vector3> ends() const {
    std::vector<Vector3> found;
    for (const Part& part : parts) {
      const Transform& at = *root.transform().find(part.name);
      found.push_back(at.transformPoint(part.reach));
      found.push_back(at.transformPoint(part.reach * 0.5f + Vector3(0, 0, 0.25f)));
    }
    return found;
  }

  // The ends of a figure standing at rest.
  static std::vector<Vector3> restEnds() {
    std::vector<Vector3> found;
    for (const Part& part : parts) {
      found.push_back(part.joint + part.reach);
      found.push_back(part.joint + part.reach * 0.5f + Vector3(0, 0, 0.25f));
    }
    return found;
  }

  GameObject& root;
  Animator* animator = nullptr;
};

inline float largestGap(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
  float gap = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) gap = std::max(gap, glm::distance(a[i], b[i]));
  return gap;
}

}  // namespace bh::test
