/*
 * Runs command lines through the shell and returns what they printed with their exit code.
 * runScriptOnFreshData writes the script into a folder of its own, builds the command line around
 * it, hands that to runCommand and then removes the folder.
 */
#include "Command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace bh::test {

CommandOutcome runCommand(const std::string& command) {
  CommandOutcome outcome;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, read);
  const int status = ::pclose(pipe);
  // The status is that of the shell; unless it exited normally, exitCode keeps its -1.
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

CommandOutcome runScriptOnFreshData(const std::string& binary, const std::string& script, const std::string& flags) {
  // The counter keeps apart the runs of one process, and the process id keeps apart test processes
  // running side by side.
  static std::atomic<int> runs{0};
  const auto folder = std::filesystem::temp_directory_path() /
                      ("brimhollow-script-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
  // A folder left by an earlier process with the same id would otherwise carry its saved data into
  // this run.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // command starts.
  std::ofstream(folder / "run.script") << script;
  CommandOutcome outcome = runCommand("timeout 60 " + binary + " --script " + (folder / "run.script").string() +
                                      " --data-dir " + (folder / "data").string() + (flags.empty() ? "" : " " + flags));
  std::filesystem::remove_all(folder);
  return outcome;
}

}  // namespace bh::test
