/*
 * Turns ads.json into a NetworkSettings and back. Reading starts from default settings and looks
 * each key of the document up in a table of entries, which pair the key with its check and its
 * message texts; an accepted value overwrites its field, a refused one leaves the default standing
 * and logs an error. Writing goes field by field through networkSettingsText, which also produces
 * the first file. The two sides share no table, so a new setting has to be added to both, or a
 * written key would be reported as unknown when read.
 */
#include "platform/ads/NetworkSettingsFile.h"

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/assets/Quoted.h"
#include "platform/core/Log.h"
#include "platform/prefs/DurableFile.h"

namespace bh::ads {
namespace {

using nlohmann::json;

constexpr const char* fileName = "ads.json";
constexpr double maximumLatency = 60;
constexpr double maximumCloseSeconds = 600;

// Used for messages only: the stream's default format gives "60" or "0.5", where std::to_string
// would give "60.000000".
std::string number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string optionalText(const std::optional<std::string>& text) { return text ? quote(*text) : "null"; }

// One key of the file: how to take its value, what it must be and its default, both as text.
struct Entry {
  // The name shown in messages, with the group in front for a nested value: "fill.rewarded".
  std::string key;
  std::string expected;
  // Returns false for a value it refuses and leaves the settings untouched then, so the default
  // survives.
  std::function<bool(const json&, NetworkSettings&)> take;
  std::function<std::string(const NetworkSettings&)> defaultText;
};

bool takeSeconds(const json& value, double maximum, double& into) {
  if (!value.is_number()) return false;
  const double seconds = value.get<double>();
  // The finite check is needed for NaN, for which both range comparisons are false. Both ends are
  // allowed: with a maximum of 60, 60 passes and 60.5 is refused.
  if (!std::isfinite(seconds) || seconds < 0 || seconds > maximum) return false;
  into = seconds;
  return true;
}

bool takeFraction(const json& value, double& into) {
  if (!value.is_number()) return false;
  const double fraction = value.get<double>();
  // Asks for "in range" and negates it, so NaN, which fails both comparisons, is refused without a
  // separate check.
  if (!(fraction >= 0 && fraction <= 1)) return false;
  into = fraction;
  return true;
}

// A null is a valid value that clears the text; a number, boolean, array or object is refused.
bool takeOptionalText(const json& value, std::optional<std::string>& into) {
  if (value.is_null()) into.reset();
  else if (value.is_string()) into = value.get<std::string>();
  else return false;
  return true;
}

// The member pointer lets one function serve every field in seconds. The lambdas capture by value
// because they run after this call has returned.
Entry secondsEntry(const char* key, double maximum, double NetworkSettings::*member) {
  return {key, "a number of seconds from 0 to " + number(maximum),
          [=](const json& value, NetworkSettings& settings) { return takeSeconds(value, maximum, settings.*member); },
          [=](const NetworkSettings& settings) { return number(settings.*member); }};
}

std::vector<Entry> topEntries() {
  std::vector<Entry> entries;
  entries.push_back(secondsEntry("initLatencySeconds", maximumLatency, &NetworkSettings::initLatencySeconds));
  entries.push_back(secondsEntry("loadLatencySeconds", maximumLatency, &NetworkSettings::loadLatencySeconds));
  entries.push_back({"consentStatus", "a whole number from 0 to 3",
                     [](const json& value, NetworkSettings& settings) {
                       // Refuses 2.0 as well as "2": the JSON library keeps a number with a
                       // decimal point as floating point.
                       if (!value.is_number_integer()) return false;
                       // Checked at full width before narrowing: 4294967297 cast straight to a
                       // 32-bit int would become 1 and pass as a valid status.
                       const auto status = value.get<long long>();
                       if (status < 0 || status > 3) return false;
                       settings.consentStatus = static_cast<int>(status);
                       return true;
                     },
                     [](const NetworkSettings& settings) { return std::to_string(settings.consentStatus); }});
  entries.push_back(
      {"consentInfoError", "a text or null",
       [](const json& value, NetworkSettings& settings) { return takeOptionalText(value, settings.consentInfoError); },
       [](const NetworkSettings& settings) { return optionalText(settings.consentInfoError); }});
  entries.push_back({"consentFormAvailable", "true or false",
                     [](const json& value, NetworkSettings& settings) {
                       if (!value.is_boolean()) return false;
                       settings.consentFormAvailable = value.get<bool>();
                       return true;
                     },
                     [](const NetworkSettings& settings) { return settings.consentFormAvailable ? "true" : "false"; }});
  entries.push_back(secondsEntry("adCloseSeconds", maximumCloseSeconds, &NetworkSettings::adCloseSeconds));
  return entries;
}

// Builds one entry per format for "fill"; any other group name is taken as "loadError", so callers
// pass just these two.
std::vector<Entry> formatEntries(const std::string& group) {
  std::vector<Entry> entries;
  for (AdFormat format : allFormats) {
    const std::string key = group + "." + formatKey(format);
    if (group == "fill") {
      entries.push_back(
          {key, "a number from 0 to 1",
           [=](const json& value, NetworkSettings& settings) { return takeFraction(value, settings.fill[format]); },
           [=](const NetworkSettings& settings) { return number(settings.fill[format]); }});
    } else {
      entries.push_back({key, "a text or null",
                         [=](const json& value, NetworkSettings& settings) {
                           return takeOptionalText(value, settings.loadError[format]);
                         },
                         [=](const NetworkSettings& settings) { return optionalText(settings.loadError[format]); }});
    }
  }
  return entries;
}

class FileReader {
public:
  explicit FileReader(std::filesystem::path file) : file_(std::move(file)) {}

  // Needs a JSON object, since key() throws on an iterator into anything else. The library keeps
  // keys sorted, so errors come out in alphabetical order and not in the file's; of duplicate keys
  // the last one counts.
  NetworkSettings read(const json& document) {
    for (auto item = document.begin(); item != document.end(); ++item) readKey(item.key(), item.value());
    return settings_;
  }

private:
  void readKey(const std::string& key, const json& value) {
    // The groups go first because their values are objects with keys of their own. A flat
    // "fill.rewarded" at the top level matches no entry and is reported as unknown.
    if (key == "fill" || key == "loadError") return readGroup(key, value);
    for (const Entry& entry : topEntries())
      if (entry.key == key) return take(entry, value);
    unknown(key);
  }

  // Formats the group leaves out keep their defaults: {"banner": 0.5} under "fill" sets the
  // banner's chance to 0.5 and leaves the other three at 1.
  void readGroup(const std::string& group, const json& value) {
    const std::vector<Entry> entries = formatEntries(group);
    // A group of the wrong type is refused whole, with a single error line; inside an object each
    // value is judged alone, so a bad one doesn't affect its neighbours.
    if (!value.is_object()) {
      const std::string expected = group == "fill" ? "an object of numbers from 0 to 1" : "an object of texts or nulls";
      return refuse(group, value, expected, "the default for each format");
    }
    for (auto item = value.begin(); item != value.end(); ++item) {
      const std::string key = group + "." + item.key();
      bool known = false;
      for (const Entry& entry : entries)
        if (entry.key == key) {
          take(entry, item.value());
          known = true;
        }
      if (!known) unknown(key);
    }
  }

  void take(const Entry& entry, const json& value) {
    // The default is taken from fresh settings, so the message follows the struct's initialisers
    // and names the value the field still holds.
    if (!entry.take(value, settings_)) refuse(entry.key, value, entry.expected, entry.defaultText(NetworkSettings{}));
  }

  void refuse(const std::string& key, const json& value, const std::string& expected, const std::string& used) {
    log::error(intro() + quote(key) + " must be " + expected + ", not " + jsonPrefix(value) + "; using " + used);
  }

  void unknown(const std::string& key) { log::error(intro() + "unknown key " + quote(key) + " is ignored"); }

  std::string intro() const { return "Ad network settings " + file_.string() + ": "; }

  std::filesystem::path file_;
  NetworkSettings settings_;
};

void writeDefaults(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
  std::error_code error;
  // This overload reports through the error code instead of throwing; the result of the write
  // below decides whether a warning is logged.
  std::filesystem::create_directories(dataDir, error);
  std::string failure;
  if (!durable::replace(file, networkSettingsText(NetworkSettings{}), failure))
    log::warning("Cannot write the ad network settings " + file.string() + " (" + failure + "); using the defaults");
}

}  // namespace

std::string networkSettingsText(const NetworkSettings& settings) {
  // The ordered type keeps insertion order, so the file lists its keys in the struct's order and
  // not alphabetically.
  nlohmann::ordered_json document;
  document["initLatencySeconds"] = settings.initLatencySeconds;
  document["loadLatencySeconds"] = settings.loadLatencySeconds;
  for (AdFormat format : allFormats) document["fill"][formatKey(format)] = settings.fill[format];
  for (AdFormat format : allFormats) {
    const auto& text = settings.loadError[format];
    // An unset text is written as null rather than left out, so the tester sees the key, and
    // takeOptionalText reads it back as unset.
    document["loadError"][formatKey(format)] = text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json();
  }
  document["consentStatus"] = settings.consentStatus;
  document["consentInfoError"] =
      settings.consentInfoError ? nlohmann::ordered_json(*settings.consentInfoError) : nlohmann::ordered_json();
  document["consentFormAvailable"] = settings.consentFormAvailable;
  document["adCloseSeconds"] = settings.adCloseSeconds;
  // With the replace handler, invalid UTF-8 in a text becomes the replacement character; the
  // default handler would throw.
  return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

NetworkSettings readNetworkSettings(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / fileName;
  const durable::FileRead read = durable::readRegular(file);
  // Only a missing file is written. One that exists but is refused, malformed or no object stays
  // as it is, so a tester's edits aren't overwritten.
  if (read.status == durable::FileRead::Status::Missing) {
    writeDefaults(dataDir, file);
    return {};
  }
  if (read.status == durable::FileRead::Status::Refused) {
    log::error("Ad network settings " + file.string() + " cannot be read (" + read.reason + "); using all defaults");
    return {};
  }
  // The last argument turns parse exceptions off: bad input, an empty file included, gives a
  // discarded value, tested next.
  const json document = json::parse(read.content, nullptr, false);
  if (document.is_discarded()) {
    log::error("Ad network settings " + file.string() + " are not valid JSON; using all defaults");
    return {};
  }
  if (!document.is_object()) {
    log::error("Ad network settings " + file.string() + " are not a JSON object; using all defaults");
    return {};
  }
  return FileReader(file).read(document);
}

}  // namespace bh::ads
