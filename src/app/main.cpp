#include <exception>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Headless.h"
#include "app/Windowed.h"

int main(int argc, char** argv) {
  // The modes catch their own failures; this is the last line of defence against an abort.
  try {
    const bh::app::Options options = bh::app::parseCommandLine(argc, argv);
    return options.headless ? bh::app::runHeadless(options) : bh::app::runWindowed(options);
  } catch (const std::exception& failure) {
    std::cerr << "Stopped by an unexpected failure: " << failure.what() << '\n';
  } catch (...) {
    std::cerr << "Stopped by an unexpected failure that is not a std::exception\n";
  }
  return bh::app::exitCannotRun;
}
