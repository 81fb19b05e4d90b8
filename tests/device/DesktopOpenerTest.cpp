// The desktop opener is started without a shell: a stand-in opener records the arguments it got,
// and shell syntax in a link must arrive as plain text and run nothing.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestWorld.h"
#include "platform/device/DesktopDevice.h"

namespace bh {
namespace {

class DesktopOpenerTest : public ::testing::Test {
protected:
  DesktopOpenerTest() {
    folder = std::filesystem::temp_directory_path() / ("opener-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~DesktopOpenerTest() override { std::filesystem::remove_all(folder); }

  // A stand-in opener: writes its argument count and arguments, one a line, then exits with `status`.
  std::string writeOpener(int status) {
    const std::filesystem::path script = folder / "opener";
    std::ofstream(script) << "#!/bin/sh\ncd \"$(dirname \"$0\")\"\nprintf '%s\\n' \"$#\" \"$@\" > arguments\nexit "
                          << status << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
  }
  std::string arguments() const {
    std::ifstream input(folder / "arguments");
    std::stringstream text;
    text << input.rdbuf();
    return text.str();
  }

  test::LogCapture log;
  std::filesystem::path folder;
};

TEST_F(DesktopOpenerTest, TheLinkIsOneArgumentAndNothingInItRuns) {
  DesktopDevice device(writeOpener(0));
  const std::string link = "https://example.com/?q=1;touch${IFS}ran&x=$(touch%20ran)&y='a'";
  device.openUrl(link);
  device.waitForOpeners();
  EXPECT_EQ(arguments(), "1\n" + link + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "ran"));
  EXPECT_FALSE(std::filesystem::exists("ran"));
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(DesktopOpenerTest, AnOpenerThatFailsOrIsMissingIsLogged) {
  DesktopDevice failing(writeOpener(3));
  failing.openUrl("https://example.com");
  failing.waitForOpeners();
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("exit status 3"), std::string::npos) << log.errors()[0];

  log.clear();
  DesktopDevice missing((folder / "no-such-opener").string());
  missing.openUrl("https://example.com");
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("Cannot start"), std::string::npos) << log.errors()[0];

  log.clear();
  DesktopDevice unknown("no-such-opener-on-path");
  unknown.openUrl("https://example.com");
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("not installed"), std::string::npos) << log.errors()[0];
}

}  // namespace
}  // namespace bh
