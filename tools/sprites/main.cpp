// Draws the effect textures as PNGs into the folder given: sprites OUTPUT_DIR
#include <filesystem>
#include <iostream>

#include "Sprites.h"
#include "platform/render/TextureAsset.h"

// Exits with 2 for a wrong argument count and 1 for a folder or file that fails; the first failed
// write ends the run, and PNGs already written stay.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sprites OUTPUT_DIR\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // With an error_code, failure is reported here rather than thrown; a folder that already exists
  // is no error.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "sprites: cannot create " << folder << ": " << error.message() << '\n';
    return 1;
  }
  for (const sprites::Sprite& sprite : sprites::effectSprites()) {
    const std::filesystem::path file = folder / (sprite.name + ".png");
    if (!bh::writePng(file, sprite.sheet.width(), sprite.sheet.height(), sprite.sheet.rgba())) {
      std::cerr << "sprites: cannot write " << file << '\n';
      return 1;
    }
  }
  return 0;
}
