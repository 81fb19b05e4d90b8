#pragma once
// FNV-1a over bytes: enough to tell two asset sets, logs or scenes apart; nothing here needs to
// resist a forger.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace bh::app {

class Digest {
public:
  void add(std::string_view bytes) {
    for (unsigned char byte : bytes) value_ = (value_ ^ byte) * 0x100000001b3ULL;
  }
  // The float's bits, so two poses differ when any bit does.
  void add(float number) {
    char bits[sizeof number];
    std::memcpy(bits, &number, sizeof number);
    add(std::string_view(bits, sizeof bits));
  }
  // 16 hex digits.
  std::string hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
  }

private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

}  // namespace bh::app
