#pragma once
#include <string>

#include "app/CommandLine.h"

namespace bh::app {

// Plays a record back headless, from the preferences and ad settings it holds (in --data-dir, which
// must be new or empty, else in a temporary folder removed afterwards), and says whether it ended as
// recorded: the same log lines and the same preferences. A damaged record, or one made by another
// build, is refused with one error line before anything runs. Returns the process exit code: 0 the
// same end, exitReplayDiffers another, exitBadUsage a refused record, exitCannotRun a run that
// could not start.
int runReplay(const std::string& file, const Options& options);

}  // namespace bh::app
