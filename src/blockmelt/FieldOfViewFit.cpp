#include "blockmelt/FieldOfViewFit.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/FieldCodec.h"
#include "platform/render/Camera.h"

namespace bh::blockmelt {
namespace {

float radians(float degrees) { return degrees * 3.14159265f / 180; }
float degrees(float radians) { return radians * 180 / 3.14159265f; }

}  // namespace

void FieldOfViewFit::Start() { fit(); }

void FieldOfViewFit::Update() { fit(); }

void FieldOfViewFit::fit() {
  Camera* camera = getComponent<Camera>();
  if (!camera) return;
  // The vertical angle whose screen shows the minimum across at this aspect.
  const float across = std::tan(radians(minimumHorizontalFieldOfView) / 2) / camera->aspect();
  camera->fieldOfView = std::max(verticalFieldOfView, degrees(2 * std::atan(across)));
}

BH_COMPONENT(FieldOfViewFit)

}  // namespace bh::blockmelt
