#pragma once
// The simulated ad network in the engine: it owns the network and installs it as the ad and
// consent SDK, publishes network time at the input step of each frame, turns presses on the
// overlay into the user's answers (close, click, consent), and paints overlays and banners on the
// GUI's top layer. While an overlay is open the input system keeps touches from the game (app
// wiring: InputSystem::setCapture with overlayOpen).
#include "platform/ads/DeliveryQueue.h"
#include "platform/ads/NetworkSettings.h"
#include "platform/ads/OverlayLayout.h"
#include "platform/ads/SimulatedNetwork.h"
#include "platform/core/System.h"

namespace bh {
class InputSystem;
class MainThreadQueue;
}  // namespace bh

namespace bh::ads {

struct AdSystemOptions {
  NetworkSettings settings;
  DeliveryMode delivery = DeliveryMode::BetweenFrames;
  // True headless: a full-screen ad closes by itself once its countdown has run out, as if the
  // user closed it then. The window waits for the close button.
  bool adsCloseThemselves = true;
};

class AdSystem final : public System {
public:
  AdSystem(AdSystemOptions options, InputSystem& input, MainThreadQueue& mainThread);
  // Takes the SDKs away if they are still this network, then stops the network.
  ~AdSystem() override;
  AdSystem(const AdSystem&) = delete;
  AdSystem& operator=(const AdSystem&) = delete;

  // After the input step: time, ads that close themselves, presses on the overlay.
  void sampleInput(Engine& engine) override;

  bool overlayOpen() const { return network_.overlayOpen(); }
  // The GUI's top layer: banners, then the open overlay over everything.
  void paint() const;

  SimulatedNetwork& network() { return network_; }
  const SimulatedNetwork& network() const { return network_; }

private:
  void followPointer();
  OverlayTarget targetAt(const Overlay& overlay, Vector2 screenPoint) const;
  void act(OverlayTarget target);

  InputSystem& input_;
  SimulatedNetwork network_;
  const bool adsCloseThemselves_;
  OverlayTarget pressed_ = OverlayTarget::None;
};

}  // namespace bh::ads
