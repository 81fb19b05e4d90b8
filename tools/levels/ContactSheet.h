#pragma once
// One picture of many: screenshots shrunk by a whole factor, laid out in rows, each labelled with
// its number, so a level set can be looked over at a glance.
#include <cstdint>
#include <vector>

namespace contact {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, four bytes a pixel
};

// Each picture is shrunk by `shrink` (box filter) into a cell of the largest shrunk size, `columns`
// cells to a row with a gap between them; labels[i] is drawn in the top-left corner of cell i.
Image composeSheet(const std::vector<Image>& pictures, const std::vector<int>& labels, int columns, int shrink);

}  // namespace contact
