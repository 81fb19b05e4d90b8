// Level validation: the game's own levels pass through the binary; templates broken in one way
// each fail, naming the reason.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "Command.h"
#include "DataFolder.h"
#include "TestWorld.h"
#include "app/LevelValidation.h"
#include "platform/assets/Assets.h"

namespace bh {
namespace {

// One broken template and the complaint expected of it. `name` becomes part of the test's name, so
// it holds only letters and digits; `reason` is matched as the text right after "FAILED level 1:
// ".
struct Broken {
  const char* name;
  const char* level;
  const char* reason;
};

class BrokenLevelTest : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenLevelTest, FailsValidationNamingTheReason) {
  const test::LogCapture quiet;
  app::ValidationSettings settings;
  settings.assets = BRIMHOLLOW_AUTOPLAY_FIXTURES;
  settings.fallbacks = {Assets::defaultRoot()};
  // A list of one, so the report calls it level 1 whatever the template is called.
  settings.levels = {GetParam().level};
  settings.seeds = 1;
  settings.longestRun = 20;
  std::ostringstream out;
  const app::ValidationReport report = app::validateLevels(settings, out);
  EXPECT_FALSE(report.passed()) << out.str();
  EXPECT_NE(out.str().find(std::string("FAILED level 1: ") + GetParam().reason), std::string::npos) << out.str();
  // The summary line must follow even when a level fails. The number after "cleared=" is left
  // open, as this test is about the reason and not about how the run went.
  EXPECT_NE(out.str().find("\nlevels=1 cleared="), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Templates, BrokenLevelTest,
    ::testing::Values(
        Broken{"AZombieOffTheMesh", "templates/levels/offmesh",
               "Level template templates/levels/offmesh has Floater off the navigation mesh at (40, 0, 14)"},
        Broken{"AZombieWithNoPathToItsTarget", "templates/levels/stranded",
               "Level template templates/levels/stranded has Castaway with no path over the navigation mesh to its "
               "ZombieTarget at (0, 0, 4)"},
        Broken{"AConveyorWithoutABin", "templates/levels/nobin",
               "Level template templates/levels/nobin has Crate0 on the conveyor Belt riding to no \"PlatformEnd\""},
        Broken{"NoMissiles", "templates/levels/unarmed",
               "Level template templates/levels/unarmed has no missile templates"}),
    [](const ::testing::TestParamInfo<Broken>& broken) { return std::string(broken.param.name); });

// No clock of its own and nothing drawn at random: a run with the same seed repeats exactly, shot
// for shot, and other seeds play out otherwise.
TEST(ValidationTest, RunsWithTheSameSeedRepeatExactly) {
  const test::LogCapture quiet;
  app::ValidationSettings settings;
  settings.assets = Assets::defaultRoot();
  settings.levels = {"templates/levels/level2", "templates/levels/level3"};
  settings.seeds = 3;
  std::ostringstream first, second;
  // The declarators are evaluated in order, so the first validation has finished before the second
  // starts. Anything it left behind in the process would show as a difference.
  const app::ValidationReport one = app::validateLevels(settings, first), two = app::validateLevels(settings, second);
  EXPECT_EQ(first.str(), second.str());
  ASSERT_EQ(one.levels.size(), 2u);
  std::set<double> times;
  for (std::size_t level = 0; level < 2; ++level)
    for (std::size_t run = 0; run < 3; ++run) {
      const app::RunResult &a = one.levels[level].runs[run], &b = two.levels[level].runs[run];
      // Exact equality on purpose: a repeat that differs in the last bit is not a repeat. The
      // fields are compared besides the text, which need not print them in full.
      EXPECT_EQ(a.seconds, b.seconds);
      EXPECT_EQ(a.missilesUsed, b.missilesUsed);
      EXPECT_EQ(a.cleared, b.cleared);
      times.insert(a.seconds);
    }
  // Six runs are collected, two levels with three seeds each. If the seed changed nothing there
  // would be at most two different times, one per level, so a third proves that a seed matters.
  EXPECT_GT(times.size(), 2u) << "the seeds make different games";
}

// The whole command, as the README shows it: every level of the game passes, two runs each.
TEST(ValidateLevelsBinary, TheGamesLevelsPass) {
  // `timeout` ends a hanging run after 120 s with a non-zero exit code, which then fails the check
  // below.
  const test::CommandOutcome outcome =
      test::runCommand(std::string("timeout 120 ") + BRIMHOLLOW_BINARY + " --validate-levels --seeds 2");
  const std::string& output = outcome.output;
  EXPECT_EQ(outcome.exitCode, 0) << output;
  std::smatch summary;
  // The groups are the number of levels, the runs cleared and the runs played; with three levels
  // and two seeds the line reads "levels=3 cleared=6 of 6".
  ASSERT_TRUE(std::regex_search(output, summary, std::regex("\nlevels=(\\d+) cleared=(\\d+) of (\\d+)\n$"))) << output;
  const int levels = std::stoi(summary[1]);
  // Without a lower bound, a report of no levels would satisfy the equalities below as 0 = 2 * 0
  // and skip the loop.
  EXPECT_GE(levels, 3);
  EXPECT_EQ(std::stoi(summary[2]), 2 * levels) << output;
  EXPECT_EQ(std::stoi(summary[3]), 2 * levels) << output;
  // The space and bracket after the number keep level 1 from being found in the line of a level
  // 10.
  for (int level = 1; level <= levels; ++level)
    EXPECT_NE(output.find("level " + std::to_string(level) + " (templates/levels/"), std::string::npos) << output;
  EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
}

}  // namespace
}  // namespace bh
