#pragma once
// The headless twin of the device: does nothing, remembers what it was asked.
#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace bh {

class RecordingDevice final : public DeviceBackend {
public:
  void keepScreenAwake() override { screenKeptAwake_ = true; }
  void openUrl(const std::string& url) override { urls_.push_back(url); }
  void vibrate() override { vibrations_ += 1; }

  bool screenKeptAwake() const { return screenKeptAwake_; }
  const std::vector<std::string>& urls() const { return urls_; }
  int vibrations() const { return vibrations_; }

private:
  bool screenKeptAwake_ = false;
  std::vector<std::string> urls_;
  int vibrations_ = 0;
};

}  // namespace bh
