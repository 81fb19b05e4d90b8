// The record file: what one run writes reads back the same, and a damaged or hostile file is refused
// with a reason naming where, never read in part and never a crash.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Record.h"

namespace bh::app {
namespace {

using nlohmann::json;

// Checks the record format by writing one well-filled record and reading it back, then by damaging
// its JSON one place at a time. sample() supplies the record for both, and its values are picked
// to be hard to carry through text: a clock too long for a double's 53 bits, floats with no short
// exact decimal, and a NaN. readRecord answers with either a Record or a reason as text, so each
// test asks which one it holds before taking it out.
Record sample() {
  Record record;
  record.build = "0.1.0 abc, assets 0123456789abcdef";
  record.clock = -639337249365382029LL;
  record.scene = "Startup";
  record.prefs.ints["Coins"] = 30;
  record.prefs.floats["UpgradeLevel"] = 1.5f;
  record.adSettings = R"({"adCloseSeconds":5.0})";
  record.adsCloseThemselves = false;
  record.screen = {540, 960};
  RecordedFrame press{12, ScreenSize{1080, 1920}, {}};
  press.input.fingers.push_back({0, {309.18515f, 1034.3418f}});
  press.input.mouseHeld[0] = true;
  press.input.mousePressed[0] = true;
  press.input.mousePosition = {309.18515f, 1034.3418f};
  press.input.mouseDelta = {-0.1f, 3e-7f};
  press.input.keysHeld = {"Left Ctrl"};
  press.input.keysPressed = {"Space"};
  RecordedFrame lift{13, std::nullopt, {}};
  lift.input.mousePosition = {309.18515f, 1034.3418f};
  record.frames = {press, lift};
  record.end = {600, 15, "107cec7edb34efc6", 140, "00ff00ff00ff00ff", {}};
  record.end.prefs.ints["Coins"] = 60;
  record.end.prefs.floats["Odd"] = std::numeric_limits<float>::quiet_NaN();
  return record;
}

TEST(Record, WhatIsWrittenReadsBackTheSameToTheBit) {
  const Record written = sample();
  auto read = readRecord(writeRecord(written));
  // The message takes the text out of the variant, which would throw if a Record were held.
  // GoogleTest evaluates the streamed part only when the assertion fails, and then the text is
  // there.
  ASSERT_TRUE(std::holds_alternative<Record>(read)) << std::get<std::string>(read);
  const Record& back = std::get<Record>(read);
  EXPECT_EQ(back.build, written.build);
  EXPECT_EQ(back.clock, written.clock);
  EXPECT_EQ(back.scene, written.scene);
  // Compared with sameValues and not ==, because the end preferences checked the same way below
  // hold a NaN, which is unequal to itself; JSON also has no number for it.
  EXPECT_TRUE(sameValues(back.prefs, written.prefs));
  // Both sides are parsed first, so only the settings' meaning has to survive, not their spacing
  // or key order.
  EXPECT_EQ(json::parse(back.adSettings), json::parse(written.adSettings));
  EXPECT_EQ(back.adsCloseThemselves, written.adsCloseThemselves);
  // sample() leaves frameTime alone, so this covers the default being written and read.
  EXPECT_EQ(back.frameTime, written.frameTime);
  EXPECT_EQ(back.screen, written.screen);
  // The loop below indexes both entries, so a wrong count has to stop the test here.
  ASSERT_EQ(back.frames.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back.frames[i].frame, written.frames[i].frame);
    EXPECT_EQ(back.frames[i].screen, written.frames[i].screen);
    EXPECT_TRUE(sameInput(back.frames[i].input, written.frames[i].input)) << i;
  }
  EXPECT_EQ(back.end.frames, 600);
  EXPECT_EQ(back.end.logLines, 15);
  EXPECT_EQ(back.end.logDigest, written.end.logDigest);
  EXPECT_EQ(back.end.objects, 140);
  EXPECT_EQ(back.end.sceneDigest, written.end.sceneDigest);
  EXPECT_TRUE(sameValues(back.end.prefs, written.end.prefs));
}

// Each row damages the sample at one JSON pointer (or replaces the whole text) and names the reason.
TEST(Record, DamagedAndHostileFilesAreRefusedWithTheirReason) {
  const json good = json::parse(writeRecord(sample()));
  // The rows keep plain character pointers, so this string has to live as long as the table that
  // points into it.
  const std::string deep(100, '[');
  struct Case {
    const char* pointer;  // empty: `text` is the whole file
    const char* value;    // JSON; "remove" takes the key away
    // Part of the expected message; a row may leave out wording that follows or precedes it.
    const char* reason;
  };
  // Several values sit just past a limit. 18446744073709551615 is 2^64 - 1, too large for a signed
  // 64-bit clock; 4294967296 is 2^32, too large for a 32-bit preference. Input frame 600 fails
  // because the sample ends after 600 frames, so 599 is the last, and frame 12 fails in the second
  // entry because the first already has it. Changing sample() can therefore invalidate rows.
  const Case cases[] = {
      {"", "", "not JSON (byte 1)"},
      {"", "[1, 2]", "the record: not an object"},
      {"", "{\"format\": \"brimhollow-replay\"", "not JSON"},
      {"", deep.c_str(), "nests deeper than a record does"},
      {"/format", "\"something-else\"", "format: not brimhollow-replay"},
      {"/version", "2", "version: this build reads version 1"},
      {"/extra", "1", "the record: unknown key \"extra\""},
      {"/build", "remove", "the record: no build"},
      {"/build", "\"\"", "build: empty"},
      {"/build", "\"two\\nlines\"", "build: holds a control character"},
      {"/build", "7", "build: not a text"},
      {"/clock", "1.5", "clock: not a whole number"},
      {"/clock", "18446744073709551615", "clock: out of range"},
      {"/prefs", "[]", "prefs: not an object"},
      {"/prefs/int/Coins", "5.5", "prefs: bad entry int \"Coins\""},
      {"/prefs/int/Coins", "4294967296", "prefs: bad entry int \"Coins\""},
      {"/prefs/colour", "{}", "prefs: bad entry"},
      {"/ads", "null", "ads: not an object"},
      {"/adsCloseThemselves", "1", "adsCloseThemselves: not true or false"},
      {"/frameTime", "0", "frameTime: out of range"},
      {"/frameTime", "1", "frameTime: out of range"},
      {"/screen", "[0, 960]", "screen: out of range"},
      {"/screen", "[540, 99999]", "screen: out of range"},
      {"/screen", "[540]", "screen: not a width and a height"},
      {"/end/frames", "-1", "end.frames: out of range"},
      {"/end/frames", "999999999999", "end.frames: out of range"},
      {"/end/logDigest", "\"XYZ\"", "end.logDigest: not 16 hex digits"},
      {"/end/sceneDigest", "remove", "end: no sceneDigest"},
      {"/end/objects", "-3", "end.objects: out of range"},
      {"/end/prefs/float/x", "\"many\"", "end.prefs: bad entry"},
      {"/input", "{}", "input: not a list"},
      {"/input/0/frame", "600", "input[0].frame: out of range"},
      {"/input/1/frame", "12", "input[1].frame: not after the frame before it"},
      {"/input/0/frame", "remove", "input[0]: no frame"},
      {"/input/0/mouse", "remove", "input[0]: no mouse"},
      {"/input/0/mouse", "[1e300, 0]", "input[0].mouse: out of range"},
      {"/input/0/mouse", "[\"1\", 0]", "input[0].mouse: not a number"},
      {"/input/0/held", "8", "input[0].held: out of range"},
      {"/input/0/fingers", "[[0, 1, 2], [0, 3, 4]]", "input[0].fingers: finger 0 twice"},
      {"/input/0/fingers", "[[64, 1, 2]]", "input[0].fingers: out of range"},
      {"/input/0/fingers", "[[0, 1]]", "input[0].fingers: a finger is not [id, x, y]"},
      {"/input/0/fingers", "[[0,0,0],[1,0,0],[2,0,0],[3,0,0],[4,0,0],[5,0,0],[6,0,0],[7,0,0],[8,0,0],[9,0,0],[10,0,0]]",
       "input[0].fingers: not a list of at most 10 fingers"},
      {"/input/0/keys", "[\"\"]", "input[0].keys: a key name is not a text of 1 to 64 bytes"},
      {"/input/0/keys", "[1]", "input[0].keys: a key name is not a text"},
      {"/input/0/wheel", "1", "input[0]: unknown key \"wheel\""},
      {"/e\nd", "1", "the record: unknown key \"e?d\""},
      {"/input/0/screen", "[-5, 5]", "input[0].screen: out of range"},
  };
  for (const Case& bad : cases) {
    std::string text;
    if (std::string(bad.pointer).empty()) {
      text = bad.value;
    } else {
      // Each row starts from a fresh copy, so damage never adds up and the reason found belongs to
      // this row.
      json file = good;
      const json::json_pointer pointer(bad.pointer);
      // Removing has to go through the parent, as a key can only be erased from the object that
      // holds it. The assignment in the other branch creates a key that is missing, which is how
      // the rows with unknown keys work.
      if (std::string(bad.value) == "remove") file[pointer.parent_pointer()].erase(pointer.back());
      else file[pointer] = json::parse(bad.value);
      text = file.dump();
    }
    auto read = readRecord(text);
    // A record that was accepted is reported and skipped, so the remaining rows still run and the
    // text is not taken from a variant that does not hold it.
    if (!std::holds_alternative<std::string>(read)) {
      ADD_FAILURE() << "read: " << bad.pointer << " " << bad.value;
      continue;
    }
    // The reason quotes keys from the file, and one row has a line break inside a key; it must
    // come back as "e?d" so that the message stays on one line.
    EXPECT_EQ(std::get<std::string>(read).find('\n'), std::string::npos) << "one line: " << bad.pointer;
    EXPECT_NE(std::get<std::string>(read).find(bad.reason), std::string::npos)
        << bad.pointer << " " << bad.value << ": " << std::get<std::string>(read);
  }
}

// One byte over the limit, and all spaces, which is not JSON either. Getting exactly the size
// message, and not a parse error, shows that the length is checked before the text is parsed.
TEST(Record, AFileOverTheSizeLimitIsRefusedUnread) {
  const std::string huge(RecordLimits::fileBytes + 1, ' ');
  auto read = readRecord(huge);
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), "larger than 64 MiB");
}

}  // namespace
}  // namespace bh::app
