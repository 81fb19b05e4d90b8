// The device facade over the recording twin: what reaches the backend, what is refused, the
// platform override and quitting.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestWorld.h"
#include "platform/device/Device.h"
#include "platform/device/RecordingDevice.h"

namespace bh {
namespace {

class DeviceTest : public ::testing::Test {
protected:
  // The override and the environment variable belong to the process, not to the test world, so
  // they are cleared here or they would reach later tests.
  ~DeviceTest() override {
    Device::setPlatform(std::nullopt);
    unsetenv("BRIMHOLLOW_PLATFORM");
  }
  // Neither pointer is checked, so this relies on the test world having a DeviceSystem with a
  // RecordingDevice behind it.
  RecordingDevice& twin() { return *world.engine().findSystem<DeviceSystem>()->backendAs<RecordingDevice>(); }
  test::TestWorld world;
};

TEST_F(DeviceTest, AcceptedLinksReachTheBackendAndRefusedOnesOnlyTheLog) {
  EXPECT_TRUE(Device::openUrl("market://details?id=com.brimhollow.game"));
  EXPECT_FALSE(Device::openUrl("javascript:alert(1)"));
  EXPECT_FALSE(Device::openUrl("https://example.com\n[info] Level Completed"));
  EXPECT_EQ(twin().urls(), (std::vector<std::string>{"market://details?id=com.brimhollow.game"}));

  const auto errors = world.log().errors();
  // One error for each refused link; the accepted one adds none.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("javascript:alert(1)"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[1].find('\n'), std::string::npos) << "a link must not forge a second log line";
}

TEST_F(DeviceTest, VibrationsAndTheAwakeScreenAreRecorded) {
  EXPECT_FALSE(twin().screenKeptAwake());
  Device::keepScreenAwake();
  Device::vibrate();
  Device::vibrate();
  EXPECT_TRUE(twin().screenKeptAwake());
  EXPECT_EQ(twin().vibrations(), 2);
}

TEST_F(DeviceTest, ThePlatformIsOverriddenBySetterThenEnvironment) {
  // Read before any override is set, as the value the fallback is compared with later. The
  // variable must not be set when the test starts.
  const DevicePlatform built = Device::platform();
#if defined(__linux__) && !defined(__ANDROID__)
  EXPECT_EQ(built, DevicePlatform::Linux);
#endif
  setenv("BRIMHOLLOW_PLATFORM", "Android", 1);
  EXPECT_EQ(Device::platform(), DevicePlatform::Android);
  // The variable still says Android here, so this shows that the setter wins.
  Device::setPlatform(DevicePlatform::ApplePhone);
  EXPECT_EQ(Device::platform(), DevicePlatform::ApplePhone);
  // Clearing the setter brings the variable back into play. Its unknown name is logged and the
  // platform falls back to the first value read.
  Device::setPlatform(std::nullopt);
  setenv("BRIMHOLLOW_PLATFORM", "Windows95", 1);
  EXPECT_EQ(Device::platform(), built);
  EXPECT_TRUE(world.log().contains("BRIMHOLLOW_PLATFORM=Windows95 names no platform"));

  // Each listed platform must survive the trip to its name and back, so the two functions have to
  // change together.
  for (DevicePlatform platform : {DevicePlatform::Android, DevicePlatform::ApplePhone, DevicePlatform::AppleDesktop,
                                  DevicePlatform::Linux, DevicePlatform::Other})
    EXPECT_EQ(platformFromName(platformName(platform)), platform);
}

TEST_F(DeviceTest, QuitEndsTheFrameLoop) {
  EXPECT_FALSE(world.engine().quitRequested());
  // The request is visible as soon as the call returns, without running a frame.
  Device::quit();
  EXPECT_TRUE(world.engine().quitRequested());
}

}  // namespace
}  // namespace bh
