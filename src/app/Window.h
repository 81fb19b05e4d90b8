#pragma once
// The SDL window with its OpenGL 3.3 core context.
#include <string>

#include <SDL.h>

namespace bh::app {

class Window {
public:
  // Throws std::runtime_error when SDL cannot give a window with a 3.3 core context.
  Window(const std::string& title, int width, int height, bool vsync);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return window_; }
  // The size in pixels the game draws, which on high-density screens exceeds the window's points.
  void drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
  void toggleFullscreen();
  // False when the driver refused vertical sync (Xvfb, the offscreen driver): the loop paces itself.
  bool vsync() const { return vsync_; }
  void swap() { SDL_GL_SwapWindow(window_); }

private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace bh::app
