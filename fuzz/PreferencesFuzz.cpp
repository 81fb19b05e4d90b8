// Feeds arbitrary bytes to the preference file parser; what it accepts must survive a round trip.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto values = bh::PreferenceStore::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!values) return 0;
  const auto again = bh::PreferenceStore::parse(bh::PreferenceStore::serialise(*values));
  if (!again || again->ints != values->ints || again->floats.size() != values->floats.size()) std::abort();
  for (auto& [key, value] : values->floats) {
    const float back = again->floats.at(key);
    if (!(back == value || (std::isnan(back) && std::isnan(value)))) std::abort();
  }
  return 0;
}
