// The settings file of the simulated network: made on the first run, read back, and every kind of
// bad content refused with one error line and the right default.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "TestWorld.h"
#include "platform/ads/NetworkSettingsFile.h"

namespace bh {
namespace {

using ads::AdFormat;
using ads::NetworkSettings;

class NetworkSettingsTest : public ::testing::Test {
protected:
  NetworkSettingsTest() {
    // The random number keeps test cases that run at the same time from sharing a folder.
    folder = std::filesystem::temp_directory_path() / ("bh-ads-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
  }
  ~NetworkSettingsTest() override { std::filesystem::remove_all(folder); }

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // reader opens the file. Each call replaces the earlier content.
  void write(const std::string& text) { std::ofstream(folder / "ads.json") << text; }

  test::LogCapture log;
  std::filesystem::path folder;
};

TEST_F(NetworkSettingsTest, TheFirstRunWritesTheDefaultsWhichReadBackQuietly) {
  // The folder does not exist yet, so the first read has to make both it and the file.
  const std::filesystem::path inside = folder / "not yet made";
  EXPECT_EQ(ads::readNetworkSettings(inside), NetworkSettings{});
  ASSERT_TRUE(std::filesystem::is_regular_file(inside / "ads.json"));
  // The first read returned defaults for want of a file; this one must get the same values by
  // parsing what was written.
  EXPECT_EQ(ads::readNetworkSettings(inside), NetworkSettings{});
  // The first line is only looked up if the check fails, so an empty log is no problem here.
  EXPECT_TRUE(log.lines().empty()) << log.texts().front();
  for (auto& entry : std::filesystem::directory_iterator(inside))
    EXPECT_EQ(entry.path().filename(), "ads.json") << "no temporary file is left";
}

TEST_F(NetworkSettingsTest, AFileWithEveryKeySetIsReadWhole) {
  // Several values sit at the edge of what is accepted, such as fills of 0 and 1 and a close time
  // of 600, where 600.5 is refused further down. The null entries leave their formats at the
  // default.
  write(R"({"initLatencySeconds": 2, "loadLatencySeconds": 0, "adCloseSeconds": 600,
            "fill": {"interstitial": 0, "rewarded": 0.25, "appOpen": 1, "banner": 0.5},
            "loadError": {"interstitial": "Timeout.", "rewarded": null, "appOpen": "", "banner": null},
            "consentStatus": 2, "consentInfoError": "Offline.", "consentFormAvailable": false})");
  NetworkSettings expected;
  expected.initLatencySeconds = 2;
  expected.loadLatencySeconds = 0;
  expected.adCloseSeconds = 600;
  // Listed in the order interstitial, rewarded, appOpen, banner, matching the keys in the text
  // above.
  expected.fill = {{0, 0.25, 1, 0.5}};
  expected.loadError[AdFormat::Interstitial] = "Timeout.";
  expected.loadError[AdFormat::AppOpen] = "";
  expected.consentStatus = 2;
  expected.consentInfoError = "Offline.";
  expected.consentFormAvailable = false;
  EXPECT_EQ(ads::readNetworkSettings(folder), expected);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(NetworkSettingsTest, AFileThatIsNoJsonObjectGivesEveryDefault) {
  // A cut off object, an empty file, and three texts that are valid JSON but not objects; all are
  // refused as a whole.
  for (const char* text : {"{\"fill\": ", "", "[1, 2]", "0.5", "null"}) {
    log.clear();
    write(text);
    EXPECT_EQ(ads::readNetworkSettings(folder), NetworkSettings{}) << text;
    ASSERT_EQ(log.errors().size(), 1u) << text;
    EXPECT_NE(log.errors()[0].find((folder / "ads.json").string()), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("all defaults"), std::string::npos) << log.errors()[0];
  }
}

TEST_F(NetworkSettingsTest, SomethingElseThanAFileAtItsPlaceGivesEveryDefault) {
  // A folder takes the file's name, so the path exists but cannot be read as a file. The settings
  // must not be mistaken for missing ones and quietly rewritten.
  std::filesystem::create_directories(folder / "ads.json");
  EXPECT_EQ(ads::readNetworkSettings(folder), NetworkSettings{});
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("cannot be read"), std::string::npos) << log.errors()[0];
}

// A bad entry among good ones: one error naming the key and what is used instead; the good key
// ("adCloseSeconds": 9, or "initLatencySeconds": 9 when the bad key is adCloseSeconds) stands.
TEST_F(NetworkSettingsTest, EachBadEntryIsOneErrorAndItsDefault) {
  // The entry is pasted into the file as it stands; key and used are pieces of text that its one
  // error line must contain.
  struct Case {
    std::string entry;
    std::string key;
    std::string used;
  };
  // Numbers are tried just outside their range, as 60.5 for a latency. A wrong type for a whole
  // group, such as a fill of 0.5, resets the group, while a bad member resets only itself. The
  // status 18446744073709551615 is the largest unsigned 64-bit number and must be refused, not
  // wrapped into range.
  const std::vector<Case> cases = {
      {R"("initLatencySeconds": -0.1)", "\"initLatencySeconds\"", "using 0.5"},
      {R"("initLatencySeconds": 60.5)", "\"initLatencySeconds\"", "using 0.5"},
      {R"("loadLatencySeconds": "fast")", "\"loadLatencySeconds\"", "using 0.3"},
      {R"("adCloseSeconds": 600.5)", "\"adCloseSeconds\"", "using 5"},
      {R"("fill": {"banner": 1.5})", "\"fill.banner\"", "using 1"},
      {R"("fill": {"rewarded": "all"})", "\"fill.rewarded\"", "using 1"},
      {R"("fill": 0.5)", "\"fill\"", "the default for each format"},
      {R"("fill": {"video": 1})", "unknown key \"fill.video\"", "ignored"},
      {R"("loadError": {"appOpen": 3})", "\"loadError.appOpen\"", "using null"},
      {R"("loadError": ["Timeout."])", "\"loadError\"", "the default for each format"},
      {R"("consentStatus": 4)", "\"consentStatus\"", "using 1"},
      {R"("consentStatus": 1.5)", "\"consentStatus\"", "using 1"},
      {R"("consentStatus": 18446744073709551615)", "\"consentStatus\"", "using 1"},
      {R"("consentInfoError": false)", "\"consentInfoError\"", "using null"},
      {R"("consentFormAvailable": "yes")", "\"consentFormAvailable\"", "using true"},
      {R"("speed": 1)", "unknown key \"speed\"", "ignored"},
  };
  for (const Case& bad : cases) {
    log.clear();
    // The good key must differ from the bad one, or the file would hold the same key twice.
    const bool closeIsBad = bad.entry.find("adCloseSeconds") != std::string::npos;
    // For the last case this writes {"adCloseSeconds": 9, "speed": 1}.
    write("{" + std::string(closeIsBad ? "\"initLatencySeconds\": 9" : "\"adCloseSeconds\": 9") + ", " + bad.entry +
          "}");
    // Starts from the defaults and changes only the good key, so the comparison shows both that
    // the bad entry fell back and that it spoiled nothing else.
    NetworkSettings expected;
    (closeIsBad ? expected.initLatencySeconds : expected.adCloseSeconds) = 9;
    EXPECT_EQ(ads::readNetworkSettings(folder), expected) << bad.entry;
    const auto errors = log.errors();
    ASSERT_EQ(errors.size(), 1u) << bad.entry;
    EXPECT_NE(errors[0].find(bad.key), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(bad.used), std::string::npos) << errors[0];
  }
}

TEST_F(NetworkSettingsTest, ABadValueOrKeyIsQuotedShort) {
  const std::string huge(5000, 'x');
  // One bad value and one unknown key, each 5000 characters long, so two errors are due and the
  // settings stay at their defaults.
  write(R"({"consentStatus": ")" + huge + R"(", ")" + huge + R"(": 1})");
  EXPECT_EQ(ads::readNetworkSettings(folder), NetworkSettings{});
  const auto errors = log.errors();
  ASSERT_EQ(errors.size(), 2u);
  for (const std::string& error : errors) {
    EXPECT_LT(error.size(), 250u) << error;
    // No run of 41 may appear, so at most 40 characters of the long text are quoted in a row.
    EXPECT_EQ(error.find(std::string(41, 'x')), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace bh
