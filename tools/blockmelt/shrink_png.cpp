// Shrinks a screenshot by a whole factor with a box filter, for the level pictures of the
// block-melt title grid (see level_pictures.sh):  shrink_png IN.png OUT.png FACTOR [TOP]
// TOP rows are dropped from the top first (the level's bar, which is not part of the picture).
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/render/TextureAsset.h"

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::cerr << "usage: shrink_png IN.png OUT.png FACTOR [TOP]\n";
    return 2;
  }
  try {
    const int factor = std::stoi(argv[3]);
    const int top = argc == 5 ? std::stoi(argv[4]) : 0;
    const auto picture = bh::readPng(argv[1], argv[1]);
    if (top < 0 || top >= picture->height()) throw std::invalid_argument("TOP must be within the picture");
    if (factor < 1 || picture->width() < factor || picture->height() - top < factor)
      throw std::invalid_argument("FACTOR must be at least 1 and at most the picture's size");
    const int width = picture->width() / factor, height = (picture->height() - top) / factor;
    const std::vector<std::uint8_t>& in = picture->pixels();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        for (int channel = 0; channel < 4; ++channel) {
          int sum = 0;
          for (int dy = 0; dy < factor; ++dy)
            for (int dx = 0; dx < factor; ++dx) {
              const std::size_t from =
                  (static_cast<std::size_t>(top + y * factor + dy) * static_cast<std::size_t>(picture->width()) +
                   static_cast<std::size_t>(x * factor + dx)) *
                  4;
              sum += in[from + static_cast<std::size_t>(channel)];
            }
          out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
              static_cast<std::size_t>(channel)] =
              static_cast<std::uint8_t>((sum + factor * factor / 2) / (factor * factor));
        }
    if (!bh::writePng(argv[2], width, height, out)) {
      std::cerr << "shrink_png: cannot write " << argv[2] << '\n';
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "shrink_png: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
