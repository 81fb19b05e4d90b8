#pragma once
// The wall clock the game seeds its random generator from: ticks of 100 ns since the start of
// year 1 in local time. The host can pin the reading so that a run repeats.
#include <cstdint>
#include <optional>

namespace bh::LocalClock {

std::int64_t ticks();
// The seed the game takes from the clock: the low 32 bits of `ticks()`.
std::int32_t seed();
void pin(std::optional<std::int64_t> ticks);

}  // namespace bh::LocalClock
