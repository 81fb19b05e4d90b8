/*
 * Draws a frame by collecting the scene's active cameras, ordering them by depth and handing them
 * to the OpenGL renderer owned here. Statistics come from that same renderer. The static helpers
 * talk to GL directly, so they need the context to be current on the calling thread.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlRenderer.h"

namespace bh {
namespace {

// Active cameras in rising depth order; equal depths keep the scene's list order.
std::vector<Camera*> camerasOf(Scene& scene) {
  std::vector<Camera*> cameras;
  for (Camera* camera : scene.service<RenderWorld>().cameras)
    if (camera->isActiveAndEnabled()) cameras.push_back(camera);
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cameras;
}

}  // namespace

RenderSystem::RenderSystem() : renderer_(std::make_unique<gl::Renderer>()) {}
// Defined here because destroying the unique_ptr needs the complete gl::Renderer, which the header
// only forward-declares.
RenderSystem::~RenderSystem() = default;

void RenderSystem::render(Engine& engine) { renderer_->renderScene(engine.scene(), camerasOf(engine.scene())); }

const RenderStats& RenderSystem::stats() const { return renderer_->stats(); }

std::vector<std::uint8_t> RenderSystem::readScreen(int width, int height) {
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Keeps rows tightly packed: under an alignment of 8, a 3-pixel row of 12 bytes would be padded
  // to 16 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<std::uint8_t> topDown(bottomUp.size());
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  // GL returns the bottom row first, so with height 3, row 0 lands in row 2.
  for (int row = 0; row < height; ++row)
    std::copy_n(bottomUp.data() + static_cast<std::size_t>(row) * rowBytes, rowBytes,
                topDown.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes);
  // What is on screen is opaque, whatever alpha blending left in the buffer.
  for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
  return topDown;
}

void RenderSystem::finish() { glFinish(); }

}  // namespace bh
