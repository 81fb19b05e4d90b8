// Bad prefs files, case by case: the error line each gives, the values kept, the entries dropped, and
// the damaged file kept aside whole.
#include <sys/resource.h>

#include <cmath>
#include <csignal>

#include "PrefsFixture.h"
#include "platform/prefs/PreferenceFile.h"

namespace bh::test {
namespace {

// One case: text becomes the file, kept is what the store must hold afterwards, and dropped lists
// fragments that must occur in the error line. An empty dropped also selects the wording expected,
// " is corrupt" rather than " has bad entries".
struct BadFile {
  const char* what;
  std::string text;
  PreferenceValues kept;
  std::vector<std::string> dropped;  // each named in the error line; none when the file is no store at all
};

// Fifteen bad entries, Bad0 to Bad14, follow one good one. The table expects Bad0 by name and "and
// 5 more", so the error line names ten and only counts the rest.
std::string manyBadKeys() {
  std::string text = "{\"int\": {\"Good\": 1";
  for (int index = 0; index < 15; ++index) text += ", \"Bad" + std::to_string(index) + "\": \"x\"";
  return text + "}}";
}

// NaN differs from itself under ==, so sameValues has to match two NaNs for the "Odd" entry to
// pass.
const float nan = std::numeric_limits<float>::quiet_NaN();
const float infinity = std::numeric_limits<float>::infinity();

// kept holds the ints first, then the floats. The lowest int is spelled -2147483647 - 1 because
// 2147483648 does not fit an int. Ranges must be checked, not cast: 18446744073709551615 is 2^64 -
// 1, which cut to 32 bits would be -1, so as an int it is dropped, while as a float it is merely
// rounded and kept. Likewise 1e39 reads as a double and costs one entry, whereas 1e400 costs the
// whole file.
const BadFile badFiles[] = {
    {"empty", "", {}, {}},
    {"torn", "{\"int\": {\"Coins\": 12", {}, {}},
    {"not an object", "[1, 2, 3]", {}, {}},
    // The JSON reader itself refuses a number beyond a double, so the whole file is lost to it.
    {"beyond a double", "{\"int\": {\"Coins\": 12}, \"float\": {\"Far\": 1e400}}", {}, {}},
    {"wrong types for ints",
     R"({"int": {"Coins": "twelve", "Level": 3, "Sound": true, "Name": null, "List": [1]}})",
     {{{"Level", 3}}, {}},
     {R"(int "Coins" (not an integer))", R"(int "Sound" (not an integer))", R"(int "Name" (not an integer))",
      R"(int "List" (not an integer))"}},
    {"ints written as floats",
     R"({"int": {"Coins": 5.0, "Level": 1e2, "Lives": 3}})",
     {{{"Lives", 3}}, {}},
     {R"(int "Coins" (not an integer))", R"(int "Level" (not an integer))"}},
    {"ints beyond 32 bits",
     R"({"int": {"Max": 2147483647, "Min": -2147483648, "Over": 2147483648, "Under": -2147483649,
                 "Wraps": 18446744073709551615, "Huge": 99999999999999999999, "HugeFloat": -3e10}})",
     {{{"Max", 2147483647}, {"Min", -2147483647 - 1}}, {}},
     {R"(int "Over" (beyond 32 bits))", R"(int "Under" (beyond 32 bits))", R"(int "Wraps" (beyond 32 bits))",
      R"(int "Huge" (beyond 32 bits))", R"(int "HugeFloat" (beyond 32 bits))"}},
    {"floats beyond range or not numbers",
     R"({"float": {"Max": 3.4e38, "Big": 1e39, "Small": -1e39, "Whole": 18446744073709551615, "Text": "fast",
                   "Lower": "nan", "Flag": false, "Odd": "NaN", "Far": "Infinity", "Near": "-Infinity"}})",
     {{}, {{"Max", 3.4e38f}, {"Whole", 18446744073709551615.0f}, {"Odd", nan}, {"Far", infinity}, {"Near", -infinity}}},
     {R"(float "Big" (beyond the float range))", R"(float "Small" (beyond the float range))",
      R"(float "Text" (not a number))", R"(float "Lower" (not a number))", R"(float "Flag" (not a number))"}},
    {"unknown sections",
     R"({"bool": {"Music": true}, "int": {"Coins": 4}, "version": 2})",
     {{{"Coins", 4}}, {}},
     {R"("bool" (unknown section))", R"("version" (unknown section))"}},
    {"a section that is no object",
     R"({"int": [1, 2], "float": {"Volume": 0.5}})",
     {{}, {{"Volume", 0.5f}}},
     {"int (not an object)"}},
    {"a key that would break the line",
     "{\"int\": {\"a\\nb\": \"x\", \"Coins\": 2}}",
     {{{"Coins", 2}}, {}},
     {R"(int "a\nb" (not an integer))"}},
    {"too many to name", manyBadKeys(), {{{"Good", 1}}, {}}, {R"(int "Bad0" (not an integer))", "and 5 more"}},
};

class BadFileTest : public PrefsFixture {};

TEST_F(BadFileTest, EachKeepsItsGoodValuesAndTheFileAsItWas) {
  for (const BadFile& bad : badFiles) {
    SCOPED_TRACE(bad.what);
    // Each case gets its own folder, so its copy takes the plain name prefs.json.corrupt and is
    // not pushed to a numbered one.
    const std::filesystem::path place = folder / bad.what;
    std::filesystem::create_directories(place);
    writeText(place / "prefs.json", bad.text);
    // The log outlives each round of the loop; without this the count of one error would fail from
    // the second case on.
    log.clear();
    auto store = PreferenceStore::open(place);

    EXPECT_TRUE(sameValues(store->values(), bad.kept)) << describe(*store, log);
    ASSERT_EQ(log.errors().size(), 1u) << describe(*store, log);
    const std::string line = log.errors()[0];
    // A key may contain a newline; it has to be escaped so that one report stays one line.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(line.find("Preferences file " + (place / "prefs.json").string()), std::string::npos) << line;
    EXPECT_NE(line.find(bad.dropped.empty() ? " is corrupt" : " has bad entries, dropped: "), std::string::npos)
        << line;
    for (const std::string& name : bad.dropped) EXPECT_NE(line.find(name), std::string::npos) << line;
    EXPECT_NE(line.find("kept as " + (place / "prefs.json.corrupt").string() + " and"), std::string::npos) << line;
    EXPECT_EQ(fileText(place / "prefs.json.corrupt"), bad.text) << "the damaged file is kept byte for byte";

    // What was kept is on disk again at once, cleanly; and the store goes on saving.
    const auto onDisk = PreferenceStore::parse(fileText(place / "prefs.json"));
    // Even a file that is no store at all must have been replaced by a readable one, then holding
    // no values.
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_TRUE(sameValues(*onDisk, bad.kept));
    EXPECT_TRUE(store->persistent());
    store->setInt("Coins", 1);
    EXPECT_TRUE(store->save());
  }
}

TEST_F(BadFileTest, ALaterDamageIsKeptBesideTheEarlierOnes) {
  const std::string victim = (folder / "victim").string();
  writeText(victim, "not to be touched");
  // A link planted where a copy would go is passed over, never written through.
  std::filesystem::create_symlink(victim, folder / "prefs.json.corrupt.2");
  // Both kinds of damage, bad entries and a torn file, draw on the same sequence of names: the
  // first takes the plain .corrupt, the second skips .2, which the link occupies, and takes .3,
  // and the third takes .4.
  const std::string damages[] = {R"({"int": {"Coins": "first"}})", "{torn", R"({"int": {"Coins": "third"}})"};
  for (const std::string& damage : damages) {
    writeText(file, damage);
    log.clear();
    auto store = PreferenceStore::open(folder);
    ASSERT_EQ(log.errors().size(), 1u);
  }
  EXPECT_EQ(fileText(folder / "prefs.json.corrupt"), damages[0]);
  EXPECT_EQ(fileText(folder / "prefs.json.corrupt.3"), damages[1]);
  EXPECT_EQ(fileText(folder / "prefs.json.corrupt.4"), damages[2]);
  // The log was cleared in each round, so this is the error of the third open.
  EXPECT_NE(log.errors()[0].find("kept as " + (folder / "prefs.json.corrupt.4").string()), std::string::npos);
  EXPECT_EQ(fileText(victim), "not to be touched");
}

// The copy cannot be written here (the file size limit stands in for a full disk): the file stays as
// it was, nothing claims it was kept, and the good values still serve the game from memory.
TEST_F(BadFileTest, ADamagedFileThatCannotBeKeptAsideIsLeftAlone) {
  const std::string damaged = R"({"int": {"Coins": 40, "Level": "seven"}, "float": {"Volume": 0.25}})";
  writeText(file, damaged);
  // The limit applies to the whole process and lowers the hard limit too, so it is set in a child,
  // which hands its findings back as text.
  const std::string report = inChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // No file may grow past 8 bytes, and the damaged text is longer. With SIGXFSZ ignored, the
    // write fails with EFBIG, "File too large", instead of the signal ending the child.
    const rlimit tiny{8, 8};
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    auto store = PreferenceStore::open(folder);
    // Saving must be refused here: it would replace the only copy of the damaged text. The result
    // travels in the report as "saved 0".
    const bool saved = store->save();
    return describe(*store, log) + "saved " + std::to_string(saved) + "\n";
  });
  EXPECT_NE(report.find("persistent 0\nint Coins 40\nfloat Volume 0.25\n"), std::string::npos) << report;
  EXPECT_NE(report.find("error Preferences file " + file.string() +
                        " has bad entries, dropped: int \"Level\" "
                        "(not an integer); it could not be kept aside (cannot write "),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("(File too large)), so it is left untouched and the other preferences are kept in memory only"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("was kept as"), std::string::npos) << report;
  EXPECT_NE(report.find("error Preferences were not saved to " + file.string() +
                        ": the damaged file could not be kept aside\nsaved 0\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(fileText(file), damaged);
  // The trailing dot leaves prefs.json itself out of the match.
  EXPECT_TRUE(namesStartingWith(folder, "prefs.json.").empty()) << "no copy and no temporary file is left";
}

}  // namespace
}  // namespace bh::test
