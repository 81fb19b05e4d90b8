#pragma once
// A real window with an OpenGL 3.3 context, for tests that draw and read the pixels back.
#include <memory>
#include <string>

namespace bh::app {
class Window;  // app/Window.h, which the caller includes to use it
}

namespace bh::test {

// The window, with the screen size set to its drawable size; or null and `whyNot` says why (no
// context can be made here, or the address sanitizer, whose leak checker reports the GL driver's
// own allocations kept past unloading). Without a display it uses SDL's offscreen driver.
std::unique_ptr<app::Window> openGlWindow(int width, int height, std::string& whyNot);

}  // namespace bh::test
