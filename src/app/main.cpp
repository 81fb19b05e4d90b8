#include "app/CommandLine.h"
#include "app/Headless.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
  bh::app::Options options = bh::app::parseCommandLine(argc, argv);
  if (!options.headless) {
    bh::log::warning("This build has no window yet; running headless instead");
    options.headless = true;
  }
  return bh::app::runHeadless(options);
}
