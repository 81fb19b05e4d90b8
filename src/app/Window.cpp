/*
 * Opens an SDL window with an OpenGL context, owns both, and switches between windowed and
 * fullscreen. Construction either finishes or throws, so the other methods can rely on a valid
 * window and context.
 */
#include "app/Window.h"

#include <stdexcept>

#include "platform/core/Log.h"

namespace bh::app {
namespace {

// Must run before SDL_CreateWindow, because SDL uses these attributes when it creates the window
// and its context.
void requestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // No multisampling: on a software rasterizer four samples cost about three times the frame.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}

}  // namespace

Window::Window(const std::string& title, int width, int height, bool vsync) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("SDL cannot start its video: ") + SDL_GetError());
  constexpr Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  requestContext();
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!window_ || !context_) {
    // Copied before SDL is shut down, which may change the error text. The destructor does not run
    // when a constructor throws, so the subsystems are released here.
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("SDL cannot open a window with OpenGL 3.3 core: " + reason);
  }
  // True only if vertical sync was both asked for and granted; SDL returns 0 on success.
  vsync_ = SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0 && vsync;
  if (vsync && !vsync_)
    log::warning(std::string("No vertical sync (") + SDL_GetError() + "); frames are paced at 60 a second");
}

Window::~Window() {
  // Undone in reverse order: the context, its window, then the subsystems.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::toggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace bh::app
