/*
 * Turns a Record into JSON text and back, strictly on the way in. writeRecord builds the file from
 * inputJson and prefsJson. readRecord parses the text and hands the tree to record(), whose
 * helpers each check one piece and throw Refused at the first fault; readRecord returns that
 * reason in place of a Record. Writer and reader must change together: a key added to the writer
 * but not to the matching onlyKeys list makes the reader refuse the files written here. sameInput
 * stands apart and compares two inputs over the fields that are stored.
 */
#include "app/Record.h"

#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/assets/Quoted.h"

namespace bh::app {
namespace {

using nlohmann::json;

constexpr const char* formatName = "brimhollow-replay";
// The reader accepts exactly this number, so raising it makes records written with the earlier
// number unreadable.
constexpr int formatVersion = 1;
// The deepest a good record nests is a finger inside the input list inside the file.
constexpr int maximumDepth = 6;

// Carries a reason from any depth of the checks up to readRecord. It does not derive from
// std::exception, so a handler for that type would not catch it.
struct Refused {
  std::string reason;
};

// It never returns, so code after a failed check can rely on the check having held. The place
// comes first in the message, as in "input[3].mouse: not a pair of numbers".
[[noreturn]] void refuse(const std::string& where, const std::string& what) { throw Refused{where + ": " + what}; }

json pair(float x, float y) { return json::array({x, y}); }

int buttonBits(const std::array<bool, 3>& buttons) {
  // Each button is one bit by its index: buttons 0 and 2 together give 1 + 4 = 5. buttons() undoes
  // this and must keep the same order.
  return (buttons[0] ? 1 : 0) | (buttons[1] ? 2 : 0) | (buttons[2] ? 4 : 0);
}

json inputJson(const RecordedFrame& frame) {
  // Empty, false and zero fields are left out to keep entries small. Reading them back gives the
  // same input only while a new RawInput starts with those values. The mouse position is written
  // even at zero, because the reader requires it.
  json entry = {{"frame", frame.frame}};
  if (frame.screen) entry["screen"] = {frame.screen->width, frame.screen->height};
  const RawInput& input = frame.input;
  if (!input.fingers.empty()) {
    json fingers = json::array();
    // The order id, x, y is the only thing that tells the three numbers apart, and fingers() reads
    // them by that order.
    for (auto& finger : input.fingers) fingers.push_back({finger.id, finger.position.x, finger.position.y});
    entry["fingers"] = std::move(fingers);
  }
  if (input.fingersCanceled) entry["canceled"] = true;
  if (int held = buttonBits(input.mouseHeld)) entry["held"] = held;
  if (int pressed = buttonBits(input.mousePressed)) entry["pressed"] = pressed;
  entry["mouse"] = pair(input.mousePosition.x, input.mousePosition.y);
  if (input.mouseDelta != Vector2(0, 0)) entry["delta"] = pair(input.mouseDelta.x, input.mouseDelta.y);
  if (!input.keysHeld.empty()) entry["keys"] = input.keysHeld;
  if (!input.keysPressed.empty()) entry["keysPressed"] = input.keysPressed;
  return entry;
}

// Going through writePreferences keeps the stored form the same as the one readPreferences takes,
// which prefs() uses on the way back.
json prefsJson(const PreferenceValues& values) { return json::parse(writePreferences(values)); }

// A name from the file as a message may show it: quoted, cut short, its control characters as '?',
// so a refusal stays one line.
std::string quoted(std::string text) {
  for (char& character : text)
    if (static_cast<unsigned char>(character) < 0x20 || character == 0x7f) character = '?';
  return quote(text);
}

// Every key of an object must be one the format knows.
void onlyKeys(const json& object, const std::string& where, std::initializer_list<std::string_view> known) {
  if (!object.is_object()) refuse(where, "not an object");
  // An unknown key is refused because many keys are optional: a misspelled "cancelled" would
  // otherwise be skipped and the input would quietly differ from what was recorded.
  for (auto& [key, value] : object.items()) {
    bool found = false;
    for (std::string_view name : known) found = found || key == name;
    if (!found) refuse(where, "unknown key " + quoted(key));
  }
}

// Returns a reference into the parsed tree, so the result is good only as long as that tree lives.
const json& member(const json& object, const std::string& where, const char* key) {
  auto found = object.find(key);
  if (found == object.end()) refuse(where, std::string("no ") + key);
  return *found;
}

std::int64_t wholeNumber(const json& value, const std::string& where, std::int64_t least, std::int64_t most) {
  if (value.is_number_unsigned()) {
    // Unsigned holds every number 0 and up, and above 2^63 - 1 it does not fit the signed type.
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(most) || static_cast<std::int64_t>(number) < least)
      refuse(where, "out of range");
    return static_cast<std::int64_t>(number);
  }
  // The parser stores whole numbers from 0 up as unsigned, so a parsed whole number that gets here
  // is negative. A value written as 1.0 is a floating-point number to the parser and is refused,
  // although it has no fraction.
  if (!value.is_number_integer()) refuse(where, "not a whole number");
  const auto number = value.get<std::int64_t>();
  if (number < least || number > most) refuse(where, "out of range");
  return number;
}

float finiteFloat(const json& value, const std::string& where, float least, float most) {
  if (!value.is_number()) refuse(where, "not a number");
  const double number = value.get<double>();
  // The range is tested on the double, before narrowing could change the value. NaN makes both
  // comparisons false, so it needs the separate isfinite test.
  if (!std::isfinite(number) || number < least || number > most) refuse(where, "out of range");
  // A float widens to double exactly and the writer prints enough digits to restore that double,
  // so a recorded float comes back unchanged.
  return static_cast<float>(number);
}

std::string text(const json& value, const std::string& where) {
  if (!value.is_string()) refuse(where, "not a text");
  const auto& result = value.get_ref<const std::string&>();
  // The limit counts bytes, not characters, so text with accented letters reaches it sooner.
  if (result.empty() || result.size() > RecordLimits::text) refuse(where, "empty or longer than 256 bytes");
  // It is named in messages, which stay one line.
  for (unsigned char character : result)
    if (character < 0x20 || character == 0x7f) refuse(where, "holds a control character");
  return result;
}

bool flag(const json& value, const std::string& where) {
  if (!value.is_boolean()) refuse(where, "not true or false");
  return value.get<bool>();
}

Vector2 position(const json& value, const std::string& where) {
  // The size is checked before the elements are read, since indexing a constant array past its end
  // is undefined.
  if (!value.is_array() || value.size() != 2) refuse(where, "not a pair of numbers");
  return {finiteFloat(value[0], where, -RecordLimits::position, RecordLimits::position),
          finiteFloat(value[1], where, -RecordLimits::position, RecordLimits::position)};
}

ScreenSize screen(const json& value, const std::string& where) {
  if (!value.is_array() || value.size() != 2) refuse(where, "not a width and a height");
  return {static_cast<int>(wholeNumber(value[0], where, 1, RecordLimits::screenSide)),
          static_cast<int>(wholeNumber(value[1], where, 1, RecordLimits::screenSide))};
}

std::array<bool, 3> buttons(const json& value, const std::string& where) {
  // Limiting the number to 0 to 7 refuses bits that stand for no button, where masking alone would
  // drop them unseen. A 5 gives true, false, true.
  const auto bits = wholeNumber(value, where, 0, 7);
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

std::set<std::string, std::less<>> keys(const json& value, const std::string& where) {
  if (!value.is_array() || value.size() > RecordLimits::keys) refuse(where, "not a list of at most 32 keys");
  std::set<std::string, std::less<>> names;
  for (auto& name : value) {
    if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
        name.get_ref<const std::string&>().size() > RecordLimits::keyName)
      refuse(where, "a key name is not a text of 1 to 64 bytes");
    // A name listed twice is merged by the set and not refused, though each copy counts toward the
    // limit checked above.
    names.insert(name.get<std::string>());
  }
  return names;
}

std::vector<RawInput::Finger> fingers(const json& value, const std::string& where) {
  if (!value.is_array() || value.size() > RecordLimits::fingers) refuse(where, "not a list of at most 10 fingers");
  std::vector<RawInput::Finger> result;
  std::set<int> ids;
  for (auto& finger : value) {
    if (!finger.is_array() || finger.size() != 3) refuse(where, "a finger is not [id, x, y]");
    const int id = static_cast<int>(wholeNumber(finger[0], where, 0, RecordLimits::fingerId));
    // insert reports false in second when the id is already present, so one frame cannot hold the
    // same finger at two positions.
    if (!ids.insert(id).second) refuse(where, "finger " + std::to_string(id) + " twice");
    // The file's order is kept, because sameInput compares fingers by their place in the list.
    result.push_back({id,
                      {finiteFloat(finger[1], where, -RecordLimits::position, RecordLimits::position),
                       finiteFloat(finger[2], where, -RecordLimits::position, RecordLimits::position)}});
  }
  return result;
}

RecordedFrame recordedFrame(const json& entry, const std::string& where, std::int64_t frames) {
  onlyKeys(entry, where,
           {"frame", "screen", "fingers", "canceled", "held", "pressed", "mouse", "delta", "keys", "keysPressed"});
  RecordedFrame frame;
  frame.frame = wholeNumber(member(entry, where, "frame"), where + ".frame", 0, frames - 1);
  // Each optional key is tested with contains first: reading a missing key from a constant object
  // with [] is undefined. A missing key leaves the field at its default.
  if (entry.contains("screen")) frame.screen = screen(entry["screen"], where + ".screen");
  RawInput& input = frame.input;
  if (entry.contains("fingers")) input.fingers = fingers(entry["fingers"], where + ".fingers");
  if (entry.contains("canceled")) input.fingersCanceled = flag(entry["canceled"], where + ".canceled");
  if (entry.contains("held")) input.mouseHeld = buttons(entry["held"], where + ".held");
  if (entry.contains("pressed")) input.mousePressed = buttons(entry["pressed"], where + ".pressed");
  input.mousePosition = position(member(entry, where, "mouse"), where + ".mouse");
  if (entry.contains("delta")) input.mouseDelta = position(entry["delta"], where + ".delta");
  if (entry.contains("keys")) input.keysHeld = keys(entry["keys"], where + ".keys");
  if (entry.contains("keysPressed")) input.keysPressed = keys(entry["keysPressed"], where + ".keysPressed");
  return frame;
}

// The preference file's own reader, strictly: a record with one bad entry is damaged.
PreferenceValues prefs(const json& value, const std::string& where) {
  if (!value.is_object()) refuse(where, "not an object");
  // The value is turned back into text because readPreferences takes text. It can drop bad entries
  // and still return values, so both results are checked.
  const PreferenceReading reading = readPreferences(value.dump());
  if (!reading.values) refuse(where, "not a preference store");
  if (!reading.dropped.empty()) refuse(where, "bad entry " + reading.dropped.front());
  return *reading.values;
}

std::string digest(const json& value, const std::string& where) {
  // The digest stays text and must be in lower case: the same digits with a capital A to F are
  // refused. The type is tested first, since get_ref throws on a value of another type.
  if (!value.is_string() || value.get_ref<const std::string&>().size() != 16 ||
      value.get_ref<const std::string&>().find_first_not_of("0123456789abcdef") != std::string::npos)
    refuse(where, "not 16 hex digits");
  return value.get<std::string>();
}

RecordEnd end(const json& value) {
  onlyKeys(value, "end", {"frames", "logLines", "logDigest", "objects", "sceneDigest", "prefs"});
  RecordEnd result;
  result.frames = wholeNumber(member(value, "end", "frames"), "end.frames", 0, RecordLimits::frames);
  result.logLines =
      wholeNumber(member(value, "end", "logLines"), "end.logLines", 0, std::numeric_limits<std::int64_t>::max());
  result.logDigest = digest(member(value, "end", "logDigest"), "end.logDigest");
  result.objects =
      wholeNumber(member(value, "end", "objects"), "end.objects", 0, std::numeric_limits<std::int64_t>::max());
  result.sceneDigest = digest(member(value, "end", "sceneDigest"), "end.sceneDigest");
  result.prefs = prefs(member(value, "end", "prefs"), "end.prefs");
  return result;
}

Record record(const json& file) {
  onlyKeys(file, "the record",
           {"format", "version", "build", "clock", "scene", "prefs", "ads", "adsCloseThemselves", "frameTime", "screen",
            "input", "end"});
  if (member(file, "the record", "format") != formatName) refuse("format", "not " + std::string(formatName));
  if (wholeNumber(member(file, "the record", "version"), "version", 0, 1'000'000) != formatVersion)
    refuse("version", "this build reads version " + std::to_string(formatVersion));
  Record result;
  result.build = text(member(file, "the record", "build"), "build");
  result.clock = wholeNumber(member(file, "the record", "clock"), "clock", std::numeric_limits<std::int64_t>::min(),
                             std::numeric_limits<std::int64_t>::max());
  result.scene = text(member(file, "the record", "scene"), "scene");
  result.prefs = prefs(member(file, "the record", "prefs"), "prefs");
  const json& ads = member(file, "the record", "ads");
  if (!ads.is_object()) refuse("ads", "not an object");
  // The ad settings are kept as compact text without looking at their keys. The size limit applies
  // to this text, so extra spacing in the file does not count toward it.
  result.adSettings = ads.dump();
  if (result.adSettings.size() > RecordLimits::adSettings) refuse("ads", "longer than 64 KiB");
  result.adsCloseThemselves = flag(member(file, "the record", "adsCloseThemselves"), "adsCloseThemselves");
  result.frameTime = finiteFloat(member(file, "the record", "frameTime"), "frameTime", 1e-4f, 1.0f / 3.0f);
  result.screen = screen(member(file, "the record", "screen"), "screen");
  // The end is read before the input, wherever it stands in the file, because recordedFrame takes
  // the frame total from it.
  result.end = end(member(file, "the record", "end"));
  const json& input = member(file, "the record", "input");
  if (!input.is_array() || input.size() > RecordLimits::events) refuse("input", "not a list of at most 2,000,000");
  // The list's length has been checked by now, so an oversized list is refused before memory is
  // set aside for it.
  result.frames.reserve(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    const std::string where = "input[" + std::to_string(i) + "]";
    RecordedFrame frame = recordedFrame(input[i], where, result.end.frames);
    // Frame numbers must rise strictly but may leave gaps: 4, 7, 9 is accepted, while 4, 7, 7 is
    // refused at input[2].frame.
    if (!result.frames.empty() && frame.frame <= result.frames.back().frame)
      refuse(where + ".frame", "not after the frame before it");
    result.frames.push_back(std::move(frame));
  }
  return result;
}

}  // namespace

bool sameInput(const RawInput& left, const RawInput& right) {
  // Equal sizes make the shared index below valid for both lists. The same two fingers in another
  // order count as different input.
  if (left.fingers.size() != right.fingers.size()) return false;
  for (std::size_t i = 0; i < left.fingers.size(); ++i)
    if (left.fingers[i].id != right.fingers[i].id || left.fingers[i].position != right.fingers[i].position)
      return false;
  return left.mouseHeld == right.mouseHeld && left.mousePressed == right.mousePressed &&
         left.mousePosition == right.mousePosition && left.mouseDelta == right.mouseDelta &&
         left.keysHeld == right.keysHeld && left.keysPressed == right.keysPressed &&
         left.fingersCanceled == right.fingersCanceled;
}

std::string writeRecord(const Record& record) {
  json input = json::array();
  for (const RecordedFrame& frame : record.frames) input.push_back(inputJson(frame));
  // adSettings must hold valid JSON, or the parse in this list throws out of writeRecord; to be
  // read back it must also be an object. A braced list of pairs that begin with a text becomes an
  // object, while the two screen numbers become an array.
  const json file = {
      {"format", formatName},
      {"version", formatVersion},
      {"build", record.build},
      {"clock", record.clock},
      {"scene", record.scene},
      {"prefs", prefsJson(record.prefs)},
      {"ads", json::parse(record.adSettings)},
      {"adsCloseThemselves", record.adsCloseThemselves},
      {"frameTime", record.frameTime},
      {"screen", {record.screen.width, record.screen.height}},
      {"end",
       {{"frames", record.end.frames},
        {"logLines", record.end.logLines},
        {"logDigest", record.end.logDigest},
        {"objects", record.end.objects},
        {"sceneDigest", record.end.sceneDigest},
        {"prefs", prefsJson(record.end.prefs)}}},
      {"input", std::move(input)},
  };
  // One input entry a line: small, and still readable in a bug report.
  std::string out = "{\n";
  bool first = true;
  // This JSON type keeps its keys sorted, so the file comes out in alphabetical order, with "ads"
  // first, and not in the order listed above. The reader looks keys up by name and does not depend
  // on it.
  for (auto& [key, value] : file.items()) {
    if (!first) out += ",\n";
    first = false;
    out += "  " + json(key).dump() + ": ";
    if (key != "input") {
      out += value.dump();
      continue;
    }
    out += "[";
    // The separator goes in front of each entry, with a comma from the second on, so no comma
    // trails the last one. An empty list skips the loop and closes on the same line as "[]".
    for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ",\n    " : "\n    ") + value[i].dump();
    out += value.empty() ? "]" : "\n  ]";
  }
  return out + "\n}\n";
}

std::variant<Record, std::string> readRecord(std::string_view text) {
  // The size is tested before parsing, because the parsed tree takes memory in proportion to the
  // text.
  if (text.size() > RecordLimits::fileBytes) return std::string("larger than 64 MiB");
  try {
    // Nesting is refused while parsing, before a hostile depth can reach any recursive walk.
    const json file = json::parse(text, [](int depth, json::parse_event_t, json&) {
      if (depth > maximumDepth) throw Refused{"nests deeper than a record does"};
      return true;
    });
    return record(file);
  } catch (const Refused& refused) {
    return refused.reason;
  } catch (const json::parse_error& error) {
    // parse_error derives from json::exception, so its handler must stay ahead of the general one
    // for the byte position to be reported.
    return "not JSON (byte " + std::to_string(error.byte) + ")";
  } catch (const json::exception& error) {
    // This catches what the library itself throws outside of syntax errors, such as for a number
    // too large for a double.
    return "not a record: " + shortened(error.what());
  }
}

}  // namespace bh::app
