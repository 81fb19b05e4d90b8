#pragma once
// Runs a command line through the shell, as the scenario tests run the game's binary.
#include <string>

namespace bh::test {

struct CommandOutcome {
  std::string output;  // what it printed, stdout and stderr together
  int exitCode = -1;   // -1 when the process did not exit by itself
};

// `command` with its stderr joined to its stdout.
CommandOutcome runCommand(const std::string& command);

// `binary` running `script` headless on a fresh data folder, removed afterwards, with `flags` added
// to its command line; `timeout` turns a hang into a failure.
CommandOutcome runScriptOnFreshData(const std::string& binary, const std::string& script,
                                    const std::string& flags = "");

}  // namespace bh::test
