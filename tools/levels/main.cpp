// Lays level screenshots out on one sheet:
//   contact_sheet OUT.png COLUMNS SHRINK FIRST_LABEL IN.png...
// The labels count up from FIRST_LABEL in the order of the inputs.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "platform/render/TextureAsset.h"

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: contact_sheet OUT.png COLUMNS SHRINK FIRST_LABEL IN.png...\n";
    return 2;
  }
  try {
    const int columns = std::stoi(argv[2]), shrink = std::stoi(argv[3]), first = std::stoi(argv[4]);
    if (columns < 1 || shrink < 1) throw std::invalid_argument("COLUMNS and SHRINK must be at least 1");
    std::vector<contact::Image> pictures;
    std::vector<int> labels;
    for (int i = 5; i < argc; ++i) {
      const auto texture = bh::readPng(argv[i], argv[i]);
      pictures.push_back({texture->width(), texture->height(), texture->pixels()});
      labels.push_back(first + i - 5);
    }
    const contact::Image sheet = contact::composeSheet(pictures, labels, columns, shrink);
    if (!bh::writePng(argv[1], sheet.width, sheet.height, sheet.rgba)) {
      std::cerr << "contact_sheet: cannot write " << argv[1] << '\n';
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "contact_sheet: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
