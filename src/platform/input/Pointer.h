#pragma once
// The primary pointer, as launchers and throwers read a press: touch 0 on a phone, the left mouse
// button on the desktop.
#include "platform/core/Math.h"

namespace bh {

// The primary pointer went down during this frame: touch 0 began, or the left mouse button was
// pressed. False while it is held.
bool primaryPointerWentDown();
// Where the primary pointer is now, in pixels from the bottom-left: touch 0, else the mouse.
Vector2 primaryPointerPosition();

}  // namespace bh
