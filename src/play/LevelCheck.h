#pragma once
// What a level template must hold before it can be played: a Level on its root with at least one
// missile template (each with a rigid body, a mesh renderer and a Missile on its root) and one
// missile material. A launch from an empty list has nothing to pick.
#include <string>

#include "platform/assets/Template.h"

namespace bh::play {

// Empty when the template can be played; otherwise what is wrong, naming the template.
std::string levelTemplateProblem(const Template& level);

}  // namespace bh::play
