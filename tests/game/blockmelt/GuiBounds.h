#pragma once
// What the immediate-mode GUI drew in the last frame, as the box around all of its vertices, in
// pixels from the top-left.
#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "TestWorld.h"
#include "platform/gui/GuiSystem.h"

namespace bh::test {

struct Bounds {
  float left = FLT_MAX, top = FLT_MAX, right = -FLT_MAX, bottom = -FLT_MAX;
  bool empty() const { return left > right; }
};

// Vertices drawn fully transparent count too: ImGui leaves out only what has nothing to draw.
inline Bounds guiBounds(TestWorld& world) {
  Bounds bounds;
  const ImDrawData* data = world.engine().findSystem<gui::GuiSystem>()->lastDrawData();
  for (int list = 0; data && list < data->CmdListsCount; ++list)
    for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) {
      bounds.left = std::min(bounds.left, vertex.pos.x);
      bounds.top = std::min(bounds.top, vertex.pos.y);
      bounds.right = std::max(bounds.right, vertex.pos.x);
      bounds.bottom = std::max(bounds.bottom, vertex.pos.y);
    }
  return bounds;
}

}  // namespace bh::test
