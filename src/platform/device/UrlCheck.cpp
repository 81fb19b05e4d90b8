/*
 * Judges links before they are opened and escapes text for the log. urlRefusal checks every
 * character first, then the scheme, then what follows it, and returns the reason of the first test
 * that fails. It only looks at the text: percent escapes are not decoded and nothing is rewritten.
 */
#include "platform/device/UrlCheck.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace bh {
namespace {

constexpr std::array<std::string_view, 3> allowedSchemes{"http", "https", "market"};

bool schemeCharacter(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return letter;
  return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Unreserved, reserved and '%' of RFC 3986: everything else must be percent-encoded.
bool urlCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  constexpr std::string_view others = "-._~:/?#[]@!$&'()*+,;=%";
  return others.find(c) != std::string_view::npos;
}

std::string lower(std::string_view text) {
  std::string result(text);
  // tolower is undefined for a negative char, hence the cast to unsigned.
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

std::optional<std::string> urlRefusal(std::string_view url) {
  if (url.empty()) return "the link is empty";
  for (char c : url)
    if (!urlCharacter(c)) return "the link holds a character a URL may not carry unescaped";
  // The first colon ends the scheme; a port's colon further on stays in the rest.
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "the link has no scheme";
  for (std::size_t i = 0; i < colon; ++i)
    if (!schemeCharacter(url[i], i == 0)) return "the link has no scheme";
  const std::string scheme = lower(url.substr(0, colon));
  bool allowed = false;
  for (std::string_view known : allowedSchemes) allowed = allowed || scheme == known;
  if (!allowed) return "the scheme \"" + scheme + "\" is not one of http, https and market";
  const std::string_view rest = url.substr(colon + 1);
  // The size test runs first so that rest[2] exists. "//a" passes, "//" is too short, and "///a"
  // has an empty host.
  if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/') return "the link names no host or page";
  return std::nullopt;
}

std::string printable(std::string_view text) {
  std::string result;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A backslash is escaped too, so text that already spells \x0a cannot pass for an escaped
    // newline.
    if (byte >= 0x20 && byte < 0x7f && c != '\\') {
      result += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      result += escaped;
    }
  }
  return result;
}

}  // namespace bh
