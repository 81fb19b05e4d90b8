// Feeds arbitrary bytes to the preference file reader. Whatever it keeps must survive a round trip
// through a saved file, read strictly; each dropped entry must name itself on one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/prefs/PreferenceFile.h"
#include "platform/prefs/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bh::PreferenceReading reading = bh::readPreferences(text);
  for (const std::string& name : reading.dropped)
    if (name.empty() || name.find('\n') != std::string::npos) std::abort();
  if (!reading.values) return 0;
  const auto again = bh::PreferenceStore::parse(bh::PreferenceStore::serialise(*reading.values));
  if (!again || !bh::sameValues(*again, *reading.values)) std::abort();
  return 0;
}
