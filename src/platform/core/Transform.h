#pragma once
// Position, rotation and scale in a parent's space, and the tree of objects.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bh {

class Transform final : public Component {
public:
  // World space.
  Vector3 position() const;
  void setPosition(const Vector3& position);
  Quaternion rotation() const;
  void setRotation(const Quaternion& rotation);
  Vector3 eulerAngles() const { return toEuler(rotation()); }
  void setEulerAngles(const Vector3& degrees) { setRotation(fromEuler(degrees)); }
  // The product of the scales up the tree, ignoring any skew of rotated parents.
  Vector3 lossyScale() const;

  // Parent space.
  const Vector3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vector3& position);
  const Quaternion& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quaternion& rotation);
  Vector3 localEulerAngles() const { return toEuler(localRotation_); }
  void setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(fromEuler(degrees)); }
  const Vector3& localScale() const { return localScale_; }
  void setLocalScale(const Vector3& scale);
  void setLocalPose(const Vector3& position, const Quaternion& rotation);

  // The object's own axes in world space.
  Vector3 forward() const { return rotation() * axis::forward; }
  Vector3 right() const { return rotation() * axis::right; }
  Vector3 up() const { return rotation() * axis::up; }

  void translate(const Vector3& worldOffset) { setPosition(position() + worldOffset); }
  // Turns by Euler degrees about the object's own axes.
  void rotate(const Vector3& degrees) { setLocalRotation(localRotation_ * fromEuler(degrees)); }
  void rotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void lookAt(const Vector3& target, const Vector3& worldUp = axis::up);

  const Matrix4& localToWorld() const;
  Vector3 transformPoint(const Vector3& local) const;
  Vector3 inverseTransformPoint(const Vector3& world) const;
  Vector3 transformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 inverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

  // The tree.
  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, as the editor does when an object is dragged under another.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& child(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  // A child path "A/B", one level at a time, active or not; null when a step is missing.
  Transform* find(std::string_view path) const;
  Transform& root();
  bool isChildOf(const Transform& ancestor) const;

  // Set whenever the world pose changes; the physics world clears it when it has synced the body.
  bool hasChanged() const { return changed_; }
  void clearChanged() { changed_ = false; }

private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  void markDirty();
  void attach(Transform* parent, int index);
  void detach();

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable Matrix4 localToWorld_{1};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable bool worldDirty_ = false;
  bool changed_ = true;
};

}  // namespace bh
