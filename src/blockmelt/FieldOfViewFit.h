#pragma once
// Keeps a level's pens in view on a narrow screen: the camera on this object keeps its vertical
// field of view on a wide screen, and widens it on a narrow one (a phone held upright) until at
// least `minimumHorizontalFieldOfView` degrees lie across the screen.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::blockmelt {

class FieldOfViewFit final : public Behaviour {
public:
  float verticalFieldOfView = 60;
  float minimumHorizontalFieldOfView = 58;

  void Start() override;
  // Before the throws of the frame aim through the camera.
  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("verticalFieldOfView", &FieldOfViewFit::verticalFieldOfView)
        .field("minimumHorizontalFieldOfView", &FieldOfViewFit::minimumHorizontalFieldOfView);
  }

private:
  void fit();
};

}  // namespace bh::blockmelt
