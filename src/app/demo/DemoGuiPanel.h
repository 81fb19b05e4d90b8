#pragma once
// The demo scene's immediate-mode panel: a box with a button, and the target of the demo canvas's
// bound button. Both say in the log when they are clicked.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::demo {

class DemoGuiPanel : public Behaviour {
public:
  int guiClicks = 0;
  int canvasClicks = 0;

  void OnGUI() override;
  void canvasButtonClicked();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("guiClicks", &DemoGuiPanel::guiClicks)
        .field("canvasClicks", &DemoGuiPanel::canvasClicks)
        .method("canvasButtonClicked", &DemoGuiPanel::canvasButtonClicked);
  }
};

}  // namespace bh::demo
