/*
 * Counts clicks from two routes: a button polled inside OnGUI, and a handler that describe
 * registers by name.
 */
#include "app/demo/DemoGuiPanel.h"

#include <string>

#include "platform/assets/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/gui/Gui.h"

namespace bh::demo {

void DemoGuiPanel::OnGUI() {
  gui::box({10, 130, 260, 80}, "Immediate-mode GUI");
  // The label is built before the increment, so a click shows in the next call.
  if (gui::button({30, 165, 220, 34}, "Clicked " + std::to_string(guiClicks) + " times")) {
    ++guiClicks;
    log::info("Demo GUI button clicked");
  }
}

void DemoGuiPanel::canvasButtonClicked() {
  ++canvasClicks;
  log::info("Demo canvas button clicked");
}

BH_COMPONENT(DemoGuiPanel)

}  // namespace bh::demo
