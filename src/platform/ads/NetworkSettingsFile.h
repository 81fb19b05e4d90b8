#pragma once
// The simulated network's settings file, <data dir>/ads.json. The first run writes it with the
// defaults, so there is a file to edit. Reading never fails: a file that is no JSON object gives
// all defaults, a bad entry gives that key's default, each with one error line naming what was
// dropped.
#include <filesystem>

#include "platform/ads/NetworkSettings.h"

namespace bh::ads {

NetworkSettings readNetworkSettings(const std::filesystem::path& dataDir);

// The settings as the file holds them, two-space indented.
std::string networkSettingsText(const NetworkSettings& settings);

}  // namespace bh::ads
