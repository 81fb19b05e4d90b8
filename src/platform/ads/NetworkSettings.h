#pragma once
// What the simulated ad network answers: its latencies, fill rates, forced failures and the consent
// it reports. Read from <data dir>/ads.json (NetworkSettingsFile.h) so a tester can make the
// network slow, empty or failing without a build.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace bh::ads {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner };

constexpr std::array<AdFormat, 4> allFormats{AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen,
                                             AdFormat::Banner};

// "interstitial", "rewarded", "appOpen", "banner": the settings file's keys.
const char* formatKey(AdFormat format);
// "Interstitial", "Rewarded", "App open", "Banner": what the overlay shows.
const char* formatTitle(AdFormat format);

// One value for each format.
template <class T>
struct PerFormat {
  std::array<T, allFormats.size()> values;
  T& operator[](AdFormat format) { return values[static_cast<std::size_t>(format)]; }
  const T& operator[](AdFormat format) const { return values[static_cast<std::size_t>(format)]; }
  friend bool operator==(const PerFormat&, const PerFormat&) = default;
};

struct NetworkSettings {
  // Seconds of network time from a request to its answer: initialisation, and every load (ads,
  // banners, the consent information and form). Each 0 to 60.
  double initLatencySeconds = 0.5;
  double loadLatencySeconds = 0.3;
  // The chance that a load fills, 0 to 1.
  PerFormat<double> fill{{1, 1, 1, 1}};
  // When set, every load of the format fails with this text.
  PerFormat<std::optional<std::string>> loadError{};
  // What a successful consent information update reports (ConsentStatus, 0 to 3).
  int consentStatus = 1;
  // When set, the consent information update fails with this text.
  std::optional<std::string> consentInfoError;
  bool consentFormAvailable = true;
  // How long a full-screen ad runs before it can be closed, 0 to 600 seconds.
  double adCloseSeconds = 5;
  friend bool operator==(const NetworkSettings&, const NetworkSettings&) = default;
};

}  // namespace bh::ads
