#pragma once
#include "app/CommandLine.h"

namespace bh::app {

// Opens the game's window (portrait, resizable, vsync, F11 for fullscreen) and runs the engine in
// it until the window closes or the game quits. With --screenshot it writes what the player sees
// at --at game seconds to a PNG and exits. Returns the process exit code.
int runWindowed(const Options& options);

}  // namespace bh::app
