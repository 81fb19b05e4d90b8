/*
 * Opens links through an external program, vibrates through SDL haptics and keeps the screen saver
 * off. A link forks a child whose start is confirmed over a pipe; its pid is then kept until reap
 * collects the exit status. A request to stay awake is remembered, and update retries it until
 * video is up. update also reaps without blocking, whereas waitForOpeners blocks until the openers
 * end.
 */
#include "platform/device/DesktopDevice.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace bh {

DesktopDevice::DesktopDevice(std::string opener) : opener_(std::move(opener)) {}

DesktopDevice::~DesktopDevice() {
  // Does not wait: openers still running are left to finish by themselves.
  reap(false);
  if (haptic_) SDL_HapticClose(haptic_);
  if (hapticTried_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

std::string DesktopDevice::defaultOpener() {
#if defined(__APPLE__)
  return "open";
#else
  return "xdg-open";
#endif
}

void DesktopDevice::keepScreenAwake() {
  awakeRequested_ = true;
  applyScreenAwake();
}

void DesktopDevice::applyScreenAwake() {
  // The screen saver belongs to the video subsystem: asked before the window exists, it is
  // switched off as soon as video is up.
  if (!awakeRequested_ || awakeApplied_ || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_DisableScreenSaver();
  awakeApplied_ = true;
}

std::string DesktopDevice::resolveOpener() const {
  // Resolved here rather than by execvp in the child, which may not allocate after fork.
  if (opener_.find('/') != std::string::npos) return opener_;
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / opener_;
    // Empty entries are skipped: "/a::/b" tries /a and /b. At the last entry end is the string's
    // size, so the next start ends the loop.
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

void DesktopDevice::openUrl(const std::string& url) {
  const std::string program = resolveOpener();
  if (program.empty()) {
    log::error("Cannot open the link: the opener " + opener_ + " is not installed");
    return;
  }
  int report[2];
  // Close-on-exec makes the pipe tell the outcomes apart: a successful exec closes the child's end
  // and the parent reads nothing, while a failed one leaves the child to send its errno.
  if (pipe2(report, O_CLOEXEC) != 0) {
    log::error(std::string("Cannot open the link: ") + std::strerror(errno));
    return;
  }
  // Everything the child needs is made before fork.
  const char* argv[] = {program.c_str(), url.c_str(), nullptr};
  const pid_t child = fork();
  if (child < 0) {
    log::error(std::string("Cannot open the link: ") + std::strerror(errno));
    close(report[0]);
    close(report[1]);
    return;
  }
  if (child == 0) {
    close(report[0]);
    execv(argv[0], const_cast<char* const*>(argv));
    const int failure = errno;
    [[maybe_unused]] const ssize_t written = write(report[1], &failure, sizeof failure);
    // _exit skips the exit handlers and stream buffers copied from the parent, which must not run
    // or flush twice.
    _exit(127);
  }
  // The parent has to drop its own write end, or the read below would never see the end of the
  // pipe.
  close(report[1]);
  int failure = 0;
  ssize_t got;
  do {
    got = read(report[0], &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof failure)) {
    // This child is exiting already, so it is collected here and never joins openers_.
    waitpid(child, nullptr, 0);
    log::error("Cannot start " + program + ": " + std::strerror(failure));
    return;
  }
  openers_.push_back(child);
}

void DesktopDevice::reap(bool block) {
  std::erase_if(openers_, [&](pid_t child) {
    int status = 0;
    const pid_t done = waitpid(child, &status, block ? 0 : WNOHANG);
    // Zero means still running, so the pid stays. An ended child or a failed waitpid drops it, and
    // a nonzero exit status is logged.
    if (done == 0) return false;
    if (done == child && WIFEXITED(status) && WEXITSTATUS(status) != 0)
      log::error(opener_ + " could not open the link (exit status " + std::to_string(WEXITSTATUS(status)) + ")");
    return true;
  });
}

void DesktopDevice::waitForOpeners() { reap(true); }

void DesktopDevice::vibrate() {
  if (!hapticTried_) {
    // Set before trying, so a missing device is probed once and not on every call.
    hapticTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
      haptic_ = SDL_HapticOpen(0);
      if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
      }
    }
  }
  // Plays at three quarters strength for 400 ms.
  if (!haptic_ || SDL_HapticRumblePlay(haptic_, 0.75f, 400) != 0) log::info("Vibrate: this device cannot vibrate");
}

void DesktopDevice::update() {
  applyScreenAwake();
  reap(false);
}

}  // namespace bh
