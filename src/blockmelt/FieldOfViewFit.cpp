#include "blockmelt/FieldOfViewFit.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/FieldCodec.h"
#include "platform/render/Camera.h"

namespace bh::blockmelt {

void FieldOfViewFit::Start() { fit(); }

void FieldOfViewFit::Update() { fit(); }

void FieldOfViewFit::fit() {
  Camera* camera = getComponent<Camera>();
  if (!camera) return;
  // The vertical angle whose screen shows the minimum across at this aspect.
  const float across = std::tan(glm::radians(minimumHorizontalFieldOfView) / 2) / camera->aspect();
  camera->fieldOfView = std::max(verticalFieldOfView, glm::degrees(2 * std::atan(across)));
}

BH_COMPONENT(FieldOfViewFit)

}  // namespace bh::blockmelt
