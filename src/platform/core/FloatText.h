#pragma once
// A float as files, the host and its scripts print it: the shortest text that reads back to the
// same float, and "NaN" / "Infinity" / "-Infinity" where JSON has no number.
#include <string>

namespace bh {

std::string formatFloat(float value);

}  // namespace bh
