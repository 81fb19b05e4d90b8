#include "app/CommandLine.h"
#include "app/Headless.h"
#include "app/Windowed.h"

int main(int argc, char** argv) {
  const bh::app::Options options = bh::app::parseCommandLine(argc, argv);
  return options.headless ? bh::app::runHeadless(options) : bh::app::runWindowed(options);
}
