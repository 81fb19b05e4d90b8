#pragma once
// Making objects from templates and scenes. Awake runs inside these calls, for every component of
// an active object, parents before children, once the whole tree exists and its fields are set.
#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"

namespace bh {

class Scene;

// At a world position and rotation, under `parent` if given.
GameObject& instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// With the template's own pose, in `parent`'s space if given.
GameObject& instantiate(const Template& source, Transform* parent = nullptr);

// Throws MissingObject for an unassigned asset field.
GameObject& instantiate(const Asset<Template>& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Creates every root of a scene, sets all fields, then wakes the roots in order.
void instantiateScene(const SceneDescription& description, Scene& scene);

}  // namespace bh
