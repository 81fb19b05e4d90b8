// The first level played through the automation host in the puzzle's program: a press throws the
// bomb, the melted bodies (counted by their removal) make the result's points, and the result's
// next-level button plays level 2.
#include <gtest/gtest.h>

#include <string>

#include "Command.h"

namespace bh {
namespace {

// The number the host printed at the start of a line after `prefix`, or -1.
int printed(const std::string& output, const std::string& prefix) {
  const std::string lines = "\n" + output;
  const std::size_t at = lines.find("\n" + prefix);
  return at == std::string::npos ? -1 : std::stoi(lines.substr(at + 1 + prefix.size()));
}

TEST(BlockMeltBinary, ABombPressedBehindTheBlocksClearsLevelOneWithThePointsOfWhatMelted) {
  const std::string script =
      "screen 960 540\nload blockmelt/Level1\nframes 30\n"
      "count SoundHandler\ncount MeltableSpheres\n"
      "tap_world -0.25 0 2.4\nadvance 1.2\ntap_world -2 0 -0.2\nadvance 12\n"
      "echo after\ncount SoundHandler\ncount MeltableSpheres\n"
      "get GlobalLogic.levelPoints\nget GlobalLogic.score\nget LevelScreen.resultShown\n"
      // The result's second button, "Next level", in the middle of a 960 × 540 screen.
      "tap 480 224\nframes 3\nscene\n";
  const test::CommandOutcome outcome = test::runScriptOnFreshData(BRIMHOLLOW_BINARY, script, "--blockmelt");
  const std::string& output = outcome.output;
  ASSERT_EQ(outcome.exitCode, 0) << output;
  const std::size_t after = output.find("\nafter\n");
  ASSERT_NE(after, std::string::npos) << output;
  const std::string before = output.substr(0, after), later = output.substr(after);
  const int blocksMelted = printed(before, "count SoundHandler=") - printed(later, "count SoundHandler=");
  const int spheresMelted = printed(before, "count MeltableSpheres=") - printed(later, "count MeltableSpheres=");
  const int points = 2 * blocksMelted + spheresMelted;
  EXPECT_GE(points, 4) << output;
  EXPECT_EQ(printed(later, "GlobalLogic.levelPoints="), points) << output;
  EXPECT_EQ(printed(later, "GlobalLogic.score="), points) << output;
  EXPECT_NE(later.find("\nLevelScreen.resultShown=true\n"), std::string::npos) << output;
  EXPECT_NE(output.find("[info] Level complete: " + std::to_string(points) + " points of 4\n"), std::string::npos)
      << output;
  EXPECT_NE(output.find("\nscene=blockmelt/Level2 index=2\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
}

}  // namespace
}  // namespace bh
