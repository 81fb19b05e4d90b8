#pragma once
// What the two launchers share: making one missile in front of a camera, sent along the ray
// through the pressed pixel (the press itself is platform/input/Pointer.h).
#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/input/Pointer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace bh::combat {

// An instance of `missile` painted with `material`, 1 unit in front of `eye` on the ray through
// `pointer`, flying along that ray at the template's speed factor, steered aside by presses in the
// outer quarters of the screen; the launch sound plays. A template without a rigid body, a mesh
// renderer or a Missile on its root launches nothing (MissingObject).
GameObject& launchMissile(const Camera& eye, Vector2 pointer, const Asset<Template>& missile,
                          const Asset<Material>& material);

}  // namespace bh::combat
