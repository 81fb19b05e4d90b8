#pragma once
// An RGBA8 image in memory. The drawing backend uploads it on first use; the headless twin never
// does, so a texture's GPU handle is 0 there.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bh {

class Texture {
public:
  Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
      : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {}

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Rows from the top, four bytes a pixel.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // The backend's handle for this texture (an OpenGL texture name), 0 without a drawing backend.
  unsigned gpuHandle() const { return uploader() ? uploader()(*this) : 0; }
  // Set by the drawing backend while it has a context.
  static std::function<unsigned(const Texture&)>& uploader() {
    static std::function<unsigned(const Texture&)> upload;
    return upload;
  }

private:
  std::string name_;
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace bh
