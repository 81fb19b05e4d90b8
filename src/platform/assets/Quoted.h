#pragma once
// Untrusted text quoted in an error message: a bad value may be megabytes long, so only its start
// is shown.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace bh {

constexpr std::size_t quotedLength = 40;

// The text in double quotes, cut to its first `quotedLength` bytes (at a character boundary) and "...".
std::string quote(std::string_view text);
// The same without the quotes, for names inside a longer message.
std::string shortened(std::string_view text);
// The start of a value's JSON text, cut as above; it never visits nesting deeper than the cut
// (a whole dump would recurse as deep as the value nests).
std::string jsonPrefix(const nlohmann::json& value);

}  // namespace bh
