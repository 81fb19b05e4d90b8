#pragma once
// The drawing subsystem: renders the scene's cameras with OpenGL at the render step of the frame.
// It needs a current OpenGL 3.3 core context (the window makes one); the headless host does not
// add it, and every render component stays plain data there.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/System.h"
#include "platform/render/RenderStats.h"

namespace bh {

namespace gl {
class Renderer;
}

class RenderSystem final : public System {
public:
  // Throws std::runtime_error when the context cannot build the shaders.
  RenderSystem();
  ~RenderSystem() override;

  void render(Engine& engine) override;
  const RenderStats& stats() const;

  // The pixels of the default framebuffer as the player sees them: rows from the top, RGBA.
  static std::vector<std::uint8_t> readScreen(int width, int height);
  // Waits until the GPU has finished everything submitted (benchmarks).
  static void finish();

private:
  std::unique_ptr<gl::Renderer> renderer_;
};

}  // namespace bh
