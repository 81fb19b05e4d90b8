#pragma once
// The automation host against a test world holding the fixture's Demo scene, with the preference
// store in a fresh folder of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "TestWorld.h"
#include "platform/host/ScriptRunner.h"
#include "platform/prefs/PreferenceStore.h"

namespace bh::test {

class HostTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::remove_all(dataDir);
    Prefs::openIn(dataDir);
    ASSERT_TRUE(world.scenes().loadNow("Demo"));
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  // Runs the lines and returns what the script printed (log lines are captured separately).
  std::string run(const std::string& script) { return run(script, runner); }
  std::string run(const std::string& script, ScriptRunner& with) {
    std::istringstream input(script);
    output.str("");
    exitCode = with.run(input);
    return output.str();
  }

  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() /
      ("brimhollow-host-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
       std::to_string(::getpid()));
  TestWorld world{{"Demo"}, BRIMHOLLOW_HOST_FIXTURES};
  std::ostringstream output;
  ScriptRunner runner{world.engine(), world.scenes(), world.input(), output};
  int exitCode = -1;
};

}  // namespace bh::test
