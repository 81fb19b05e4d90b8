/*
 * Holds one process-wide size, 1080 by 1920 until set; zero or negative dimensions become 1.
 */
#include "platform/core/Screen.h"

namespace bh::Screen {
namespace {
int screenWidth = 1080;
int screenHeight = 1920;
}  // namespace

int width() { return screenWidth; }
int height() { return screenHeight; }
void setSize(int width, int height) {
  screenWidth = width > 0 ? width : 1;
  screenHeight = height > 0 ? height : 1;
}

}  // namespace bh::Screen
