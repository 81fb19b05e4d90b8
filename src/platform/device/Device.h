#pragma once
// Device services the game asks for: keep the screen awake, which platform this is, open a URL,
// vibrate, quit. The app chooses the backend (the desktop's, or the recording twin for tests and
// headless runs); the game only calls the functions in namespace Device.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/System.h"

namespace bh {

enum class DevicePlatform { Android, ApplePhone, AppleDesktop, Linux, Other };

std::string_view platformName(DevicePlatform platform);
std::optional<DevicePlatform> platformFromName(std::string_view name);

class DeviceBackend {
public:
  virtual ~DeviceBackend() = default;
  virtual void keepScreenAwake() = 0;
  // Called only with a URL that passed the scheme check.
  virtual void openUrl(const std::string& url) = 0;
  virtual void vibrate() = 0;
  // Once per frame: finish what could not be done at once.
  virtual void update() {}
};

class DeviceSystem final : public System {
public:
  explicit DeviceSystem(std::unique_ptr<DeviceBackend> backend) : backend_(std::move(backend)) {}
  static DeviceSystem* current();
  DeviceBackend& backend() { return *backend_; }
  template <class B>
  B* backendAs() {
    return dynamic_cast<B*>(backend_.get());
  }
  void endOfFrame(Engine&) override { backend_->update(); }

private:
  std::unique_ptr<DeviceBackend> backend_;
};

namespace Device {
// The screen never dims or sleeps while the game runs.
void keepScreenAwake();
// The platform built for, unless overridden: by setPlatform, else by $BRIMHOLLOW_PLATFORM
// ("Android", "ApplePhone", "AppleDesktop", "Linux", "Other").
DevicePlatform platform();
void setPlatform(std::optional<DevicePlatform> platform);
// Only http, https and market links open; anything else is refused with an error line. True
// when the link was handed on.
bool openUrl(std::string_view url);
void vibrate();
// The frame loop ends after this frame.
void quit();
}  // namespace Device

}  // namespace bh
