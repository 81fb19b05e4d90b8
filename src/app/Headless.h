#pragma once
#include "app/CommandLine.h"

namespace bh::app {

// Runs the engine without window or sound: the script if one is given, else the first scene in
// real time until interrupted (or for --seconds). Returns the process exit code.
int runHeadless(const Options& options);

}  // namespace bh::app
