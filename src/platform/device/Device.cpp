/*
 * Forwards the game's device requests to the backend of the running engine's DeviceSystem and
 * tells which platform the code runs as. The system is looked up afresh for each forwarded
 * request; without one, a screen or vibration request is silently dropped, while a link logs an
 * error and returns false. Answering the platform and checking a link need no engine.
 */
#include "platform/device/Device.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/UrlCheck.h"

namespace bh {
namespace {

constexpr std::array<std::pair<DevicePlatform, std::string_view>, 5> platformNames{{
    {DevicePlatform::Android, "Android"},
    {DevicePlatform::ApplePhone, "ApplePhone"},
    {DevicePlatform::AppleDesktop, "AppleDesktop"},
    {DevicePlatform::Linux, "Linux"},
    {DevicePlatform::Other, "Other"},
}};

std::optional<DevicePlatform> platformOverride;

// The order of the tests matters: Android's compilers define __linux__ too, and an iPhone build
// also defines __APPLE__, so the narrower test comes first.
DevicePlatform builtPlatform() {
#if defined(__ANDROID__)
  return DevicePlatform::Android;
#elif defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
  return DevicePlatform::ApplePhone;
#elif defined(__APPLE__)
  return DevicePlatform::AppleDesktop;
#elif defined(__linux__)
  return DevicePlatform::Linux;
#else
  return DevicePlatform::Other;
#endif
}

}  // namespace

std::string_view platformName(DevicePlatform platform) {
  for (auto& [value, name] : platformNames)
    if (value == platform) return name;
  return "Other";
}

// The match is exact, case included: "linux" gives nothing.
std::optional<DevicePlatform> platformFromName(std::string_view name) {
  for (auto& [value, known] : platformNames)
    if (known == name) return value;
  return std::nullopt;
}

DeviceSystem* DeviceSystem::current() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->findSystem<DeviceSystem>() : nullptr;
}

namespace Device {

void keepScreenAwake() {
  if (DeviceSystem* device = DeviceSystem::current()) device->backend().keepScreenAwake();
}

DevicePlatform platform() {
  if (platformOverride) return *platformOverride;
  // An empty variable counts as unset. The environment is read again on every call that has no
  // override, so an unknown name warns each time.
  if (const char* fromEnvironment = std::getenv("BRIMHOLLOW_PLATFORM"); fromEnvironment && *fromEnvironment) {
    if (auto named = platformFromName(fromEnvironment)) return *named;
    log::warning("BRIMHOLLOW_PLATFORM=" + printable(fromEnvironment) + " names no platform; using " +
                 std::string(platformName(builtPlatform())));
  }
  return builtPlatform();
}

void setPlatform(std::optional<DevicePlatform> platform) { platformOverride = platform; }

bool openUrl(std::string_view url) {
  if (auto refusal = urlRefusal(url)) {
    log::error("Refused to open the link \"" + printable(url) + "\": " + *refusal);
    return false;
  }
  DeviceSystem* device = DeviceSystem::current();
  if (!device) {
    // Logged without printable, since a link that passed the check holds only visible ASCII
    // characters.
    log::error("Cannot open the link \"" + std::string(url) + "\": this build has no device services");
    return false;
  }
  device->backend().openUrl(std::string(url));
  return true;
}

void vibrate() {
  if (DeviceSystem* device = DeviceSystem::current()) device->backend().vibrate();
}

void quit() { Engine::current().requestQuit(); }

}  // namespace Device
}  // namespace bh
