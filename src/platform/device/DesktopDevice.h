#pragma once
// The desktop's device services: SDL for the screen saver and haptics, the desktop's opener
// program for links. The opener is started directly with the link as its one argument, never
// through a shell, so nothing in a link is ever read as a command.
#include <sys/types.h>
#include <string>
#include <vector>

#include "platform/device/Device.h"

struct _SDL_Haptic;

namespace bh {

class DesktopDevice final : public DeviceBackend {
public:
  // `opener` is looked up on PATH unless it holds a '/'.
  explicit DesktopDevice(std::string opener = defaultOpener());
  ~DesktopDevice() override;

  static std::string defaultOpener();

  void keepScreenAwake() override;
  void openUrl(const std::string& url) override;
  void vibrate() override;
  void update() override;

  // Blocks until every opener started so far has exited, and reports failures; for tests.
  void waitForOpeners();

private:
  void applyScreenAwake();
  void reap(bool block);
  std::string resolveOpener() const;

  std::string opener_;
  bool awakeRequested_ = false;
  bool awakeApplied_ = false;
  std::vector<pid_t> openers_;
  bool hapticTried_ = false;
  _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace bh
