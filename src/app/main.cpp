#include <exception>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Headless.h"
#include "app/LevelValidation.h"
#include "app/Windowed.h"
#include "platform/core/ComponentRegistry.h"

int main(int argc, char** argv) {
  // Files and scripts name components: two types under one name would make them ambiguous.
  const auto& clashes = bh::ComponentRegistry::instance().clashes();
  for (const bh::NameClash& clash : clashes) std::cerr << "error: " << clash.message() << "\n";
  if (!clashes.empty()) return 2;

  // The modes catch their own failures; this is the last line of defence against an abort.
  try {
    const bh::app::Options options = bh::app::parseCommandLine(argc, argv);
    if (options.validateLevels) return bh::app::runValidation(options);
    return options.headless ? bh::app::runHeadless(options) : bh::app::runWindowed(options);
  } catch (const std::exception& failure) {
    std::cerr << "Stopped by an unexpected failure: " << failure.what() << '\n';
  } catch (...) {
    std::cerr << "Stopped by an unexpected failure that is not a std::exception\n";
  }
  return bh::app::exitCannotRun;
}
