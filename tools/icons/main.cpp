// Draws every icon of the game screen as a PNG into the folder given: icons OUTPUT_DIR
#include <filesystem>
#include <iostream>

#include "Icons.h"
#include "platform/render/TextureAsset.h"

// Takes the output folder as its sole argument, creates it if needed, then gives each icon a fresh
// picture of its own size and writes that under the icon's name. A failed write ends the run,
// leaving the earlier files in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: icons OUTPUT_DIR\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "icons: cannot create " << folder << ": " << error.message() << '\n';
    return 1;
  }
  for (const icons::Icon& icon : icons::gameIcons()) {
    icons::Picture picture(icon.width, icon.height);
    icon.draw(picture);
    const std::filesystem::path file = folder / (icon.name + ".png");
    if (!bh::writePng(file, picture.width(), picture.height(), picture.rgba())) {
      std::cerr << "icons: cannot write " << file << '\n';
      return 1;
    }
  }
  return 0;
}
