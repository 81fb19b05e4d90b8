// A second source's presses laid over the device's: while its pointer is down it is the primary
// pointer; otherwise, and for keys always, the device's input passes unchanged.
#include <gtest/gtest.h>

#include "platform/input/MergedInput.h"

namespace bh {
namespace {

TEST(MergedInputTest, TheLaidOverPressIsThePrimaryPointerWhileDownAndTheDeviceOtherwise) {
  auto owned = std::make_unique<ScriptedInput>();
  ScriptedInput& device = *owned;
  MergedInput merged(std::move(owned));
  const Vector2 finger{100, 200}, press{700, 900};

  device.press(finger);
  RawInput raw = merged.poll();
  ASSERT_EQ(raw.fingers.size(), 1u);
  EXPECT_EQ(raw.fingers[0].position, finger);
  EXPECT_EQ(raw.mousePosition, finger);

  merged.presses().tap(press);
  device.key("Space");
  raw = merged.poll();
  ASSERT_EQ(raw.fingers.size(), 1u) << "one primary pointer, not two fingers 0";
  EXPECT_EQ(raw.fingers[0].id, 0);
  EXPECT_EQ(raw.fingers[0].position, press);
  EXPECT_TRUE(raw.mouseHeld[0]);
  EXPECT_EQ(raw.mousePosition, press);
  EXPECT_TRUE(raw.keysHeld.contains("Space")) << "keys come from the device";

  // The tap lifts where it pressed, so a click there completes; then the device's finger is back.
  raw = merged.poll();
  EXPECT_TRUE(raw.fingers.empty());
  EXPECT_FALSE(raw.mouseHeld[0]);
  EXPECT_EQ(raw.mousePosition, press);
  raw = merged.poll();
  ASSERT_EQ(raw.fingers.size(), 1u);
  EXPECT_EQ(raw.fingers[0].position, finger);
  EXPECT_EQ(raw.mousePosition, finger);

  device.release();
  raw = merged.poll();
  EXPECT_TRUE(raw.fingers.empty());
  EXPECT_FALSE(raw.mouseHeld[0]);
}

}  // namespace
}  // namespace bh
