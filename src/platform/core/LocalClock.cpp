/*
 * Turns the system clock into local-time ticks counted from year 1, unless a pinned value replaces
 * the reading.
 */
#include "platform/core/LocalClock.h"

#include <chrono>
#include <ctime>

namespace bh::LocalClock {
namespace {

// While set, both ticks() and seed() depend on it alone; pinning an empty optional returns to the
// system clock.
std::optional<std::int64_t> pinned;

constexpr std::int64_t ticksPerSecond = 10'000'000;
constexpr std::int64_t secondsFromYearOneToUnixEpoch = 62'135'596'800;

}  // namespace

std::int64_t ticks() {
  if (pinned) return *pinned;
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Seconds east of UTC, daylight saving included: one hour ahead gives 3600, which adds
  // 36,000,000,000 ticks.
  const std::int64_t offset = local.tm_gmtoff;
  return (secondsFromYearOneToUnixEpoch + offset) * ticksPerSecond + sinceEpoch / 100;
}

std::int32_t seed() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks() & 0xffffffff)); }

void pin(std::optional<std::int64_t> ticks) { pinned = ticks; }

}  // namespace bh::LocalClock
