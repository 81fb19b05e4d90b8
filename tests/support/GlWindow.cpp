/*
 * Opens a window for drawing tests and sets the global screen size to match it, or returns null
 * with the reason in `whyNot`.
 */
#include "GlWindow.h"

#include <cstdlib>
#include <exception>

#include "app/Window.h"
#include "platform/core/Screen.h"

namespace bh::test {

std::unique_ptr<app::Window> openGlWindow(int width, int height, std::string& whyNot) {
#ifdef __SANITIZE_ADDRESS__
  whyNot = "not under the address sanitizer";
  return nullptr;
#endif
  // The last argument 0 keeps a driver already chosen in the environment.
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::unique_ptr<app::Window> window;
  try {
    window = std::make_unique<app::Window>("Brimhollow test", width, height, false);
  } catch (const std::exception& failure) {
    whyNot = std::string("no OpenGL 3.3 context here: ") + failure.what();
    return nullptr;
  }
  int drawableWidth = 0, drawableHeight = 0;
  // The drawable size is in pixels and can differ from the requested size on high-density
  // displays, so it is asked for.
  window->drawableSize(drawableWidth, drawableHeight);
  Screen::setSize(drawableWidth, drawableHeight);
  return window;
}

}  // namespace bh::test
