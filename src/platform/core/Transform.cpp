/*
 * Keeps each object's pose in its parent's space and derives the world pose on demand. Setters
 * write local values and mark the subtree stale; the next world read rebuilds the cached matrix
 * and rotation, parents first. World setters convert through the parent and end in the local ones.
 * Tree changes go through attach and detach, which also tell the scene's behaviour passes that the
 * order changed.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/PathSteps.h"
#include "platform/core/Scene.h"

namespace bh {

const Matrix4& Transform::localToWorld() const {
  if (worldDirty_) {
    // Scale applies first, then rotation, then translation.
    Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1), localScale_);
    if (parent_) {
      localToWorld_ = parent_->localToWorld() * local;
      // The rotation is cached apart from the matrix, whose axes also carry scale; normalizing
      // stops rounding errors building up down the tree.
      worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
      localToWorld_ = local;
      worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
  }
  return localToWorld_;
}

Vector3 Transform::position() const { return Vector3(localToWorld()[3]); }

Quaternion Transform::rotation() const {
  // Called for its side effect: it refreshes worldRotation_ when stale.
  localToWorld();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::markDirty() {
  changed_ = true;
  // Reading a child refreshes its parents first, so a stale node has no fresh descendants and the
  // walk can stop here.
  if (worldDirty_) return;  // the subtree is already stale
  worldDirty_ = true;
  for (Transform* child : children_) child->markDirty();
}

void Transform::setPosition(const Vector3& position) {
  // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
  setLocalPosition(parent_ ? Vector3(glm::inverse(parent_->localToWorld()) * Vector4(position, 1)) : position);
}

void Transform::setRotation(const Quaternion& rotation) {
  setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * rotation) : rotation);
}

void Transform::setLocalPosition(const Vector3& position) {
  localPosition_ = position;
  markDirty();
}

void Transform::setLocalRotation(const Quaternion& rotation) {
  localRotation_ = glm::normalize(rotation);
  markDirty();
}

void Transform::setLocalScale(const Vector3& scale) {
  localScale_ = scale;
  markDirty();
}

void Transform::setLocalPose(const Vector3& position, const Quaternion& rotation) {
  localPosition_ = position;
  localRotation_ = glm::normalize(rotation);
  markDirty();
}

void Transform::rotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion turn = angleAxis(degrees, axis);
  // The offset from the point is turned, then added back: a half turn about an upright axis at x =
  // 1 takes x = 3 to x = -1.
  setPosition(point + turn * (position() - point));
  setRotation(turn * rotation());
}

void Transform::lookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it was.
  if (glm::length(direction) > 1e-6f) setRotation(lookRotation(direction, worldUp));
}

Vector3 Transform::transformPoint(const Vector3& local) const { return Vector3(localToWorld() * Vector4(local, 1)); }

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
  return Vector3(glm::inverse(localToWorld()) * Vector4(world, 1));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->isChildOf(*this))) return;  // no cycles
  // The world pose has to be read before the parent changes, since it is derived from the parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  GameObject& object = gameObject();
  // A root not yet placed is in neither a child list nor the roots, so it has nothing to leave.
  if (parent_) detach();
  else if (object.placed_) object.scene().removeRoot(object);
  if (parent) {
    attach(parent, -1);
  } else {
    object.placed_ = true;
    object.scene().addRoot(object);
  }
  if (worldPositionStays) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1);
    // Divides by the parent's size and puts its sign back: world 6 under -2 gives -3. The lower
    // bound avoids dividing by zero, and a zero parent scale yields 0.
    setLocalScale(worldScale / glm::max(glm::abs(parentScale), Vector3(1e-12f)) * glm::sign(parentScale));
  }
  markDirty();
  // Comes last so that callbacks set off by activation see the final parent and pose.
  object.refreshActiveInHierarchy();
}

void Transform::attach(Transform* parent, int index) {
  parent_ = parent;
  auto& siblings = parent->children_;
  // Cleared so that markDirty gets past its early return and reaches the children.
  worldDirty_ = false;
  markDirty();
  BehaviourPasses& passes = gameObject().scene().passes();
  if (index < 0 || index >= static_cast<int>(siblings.size())) {
    siblings.push_back(this);
    passes.entered(gameObject());
  } else {
    siblings.insert(siblings.begin() + index, this);
    passes.markDirty();
  }
}

void Transform::detach() {
  std::erase(parent_->children_, this);
  parent_ = nullptr;
  worldDirty_ = false;
  markDirty();
  gameObject().scene().passes().markDirty();
}

int Transform::siblingIndex() const {
  if (!parent_) {
    auto& roots = gameObject().scene().roots();
    // A root that is not in the list gets the list's size as its index.
    return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
  }
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  for (std::string_view step; !(step = takePathStep(path)).empty();) {
    const Transform* next = nullptr;
    for (Transform* child : at->children_)
      if (child->gameObject().name() == step) {
        // The first child of that name wins and there is no backtracking: with two children "A",
        // "A/B" looks for B under the first alone.
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

Transform& Transform::root() {
  Transform* at = this;
  while (at->parent_) at = at->parent_;
  return *at;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  // Starts at the parent, so a transform is not its own child; setParent tests that case
  // separately.
  for (const Transform* at = parent_; at; at = at->parent_)
    if (at == &ancestor) return true;
  return false;
}

}  // namespace bh
