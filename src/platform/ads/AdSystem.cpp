/*
 * Ties the simulated ad network to the engine's frame: it passes the clock on, turns mouse clicks
 * on an open ad or consent form into network calls, and draws banners and overlays. sampleInput
 * changes state, while paint just reads it. Both fetch the overlay from the network afresh and use
 * the layout functions with the current screen size, so what is drawn and what can be hit rest on
 * the same inputs. Apart from the network itself, the state that changes between frames here is
 * pressed_, the target under the last press.
 */
#include "platform/ads/AdSystem.h"

#include <cmath>
#include <string>

#include "platform/ads/Ads.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"

namespace bh::ads {
namespace {

float screenWidth() { return static_cast<float>(Screen::width()); }
float screenHeight() { return static_cast<float>(Screen::height()); }

// Lengths come in dp and are scaled by the screen size at the moment of the call, so a resized
// window is followed at the next paint. At a scale of 2, an 18 dp font becomes 36 and the padding
// 8.
gui::Style style(Color background, Color text, float fontDp, float cornerDp = 8) {
  const float scale = dpScale(screenWidth(), screenHeight());
  gui::Style made;
  made.background = background;
  made.textColor = text;
  made.fontSize = fontDp * scale;
  made.cornerRadius = cornerDp * scale;
  made.padding = 4 * scale;
  made.wordWrap = true;
  return made;
}

const Color veilColor{0, 0, 0, 0.85f};
const Color cardColor{0.96f, 0.96f, 0.94f, 1};
const Color inkColor{0.12f, 0.12f, 0.14f, 1};
const Color quietInk{0.38f, 0.38f, 0.42f, 1};
const Color accentColor{0.16f, 0.42f, 0.86f, 1};
const Color mutedButton{0.3f, 0.3f, 0.32f, 0.9f};
const Color clear{0, 0, 0, 0};
const Color white{1, 1, 1, 1};

void paintBanner(const ShownBanner& banner) {
  const gui::Rect strip = bannerRect(banner.position, banner.size, screenWidth(), screenHeight());
  gui::box(strip, "Test banner", style({0.98f, 0.86f, 0.32f, 1}, inkColor, 18, 0));
}

// Rounds up, so 0.2 seconds left still reads "Close in 1". The plain "Close" appears at zero, the
// same limit targetAt uses for the button.
std::string closeText(double secondsLeft) {
  if (secondsLeft <= 0) return "Close";
  return "Close in " + std::to_string(static_cast<int>(std::ceil(secondsLeft)));
}

void paintFullScreenAd(const Overlay& overlay) {
  const FullScreenAdLayout layout = fullScreenAdLayout(screenWidth(), screenHeight());
  gui::box(layout.veil, "", style(veilColor, white, 14, 0));
  gui::box(layout.card, "", style(cardColor, inkColor, 14, 16));
  gui::label(layout.title, std::string("Test ad \xC2\xB7 ") + formatTitle(overlay.format), style(clear, inkColor, 26));
  gui::label(layout.subtitle, "Brimhollow test ad network", style(clear, quietInk, 16));
  gui::label(layout.hint, "Tap the card to click the ad", style(clear, quietInk, 13));
  const bool closable = overlay.secondsLeft <= 0;
  gui::box(layout.closeButton, closeText(overlay.secondsLeft),
           style(closable ? accentColor : mutedButton, white, 15, 18));
}

void paintConsentForm() {
  const ConsentFormLayout layout = consentFormLayout(screenWidth(), screenHeight());
  gui::box(layout.veil, "", style(veilColor, white, 14, 0));
  gui::box(layout.card, "", style(cardColor, inkColor, 14, 16));
  gui::label(layout.title, "Your privacy", style(clear, inkColor, 24));
  gui::label(layout.message,
             "Brimhollow and its partners would like to show you personalised ads. "
             "You can change your choice later.",
             style(clear, quietInk, 15));
  gui::box(layout.refuseButton, "Do not consent", style(mutedButton, white, 15));
  gui::box(layout.consentButton, "Consent", style(accentColor, white, 15));
}

}  // namespace

AdSystem::AdSystem(AdSystemOptions options, InputSystem& input, MainThreadQueue& mainThread)
    : input_(input),
      network_(std::move(options.settings), options.delivery, mainThread),
      adsCloseThemselves_(options.adsCloseThemselves) {
  install(&network_, &network_);
}

AdSystem::~AdSystem() {
  // network_ is a member and is destroyed after this body, so the global pointers are cleared
  // while it still exists. The comparison keeps an SDK that someone else has installed since.
  if (installedSdk() == &network_) install(nullptr, nullptr);
}

void AdSystem::sampleInput(Engine& engine) {
  // Time goes first: whether an ad has finished, and whether its close button works, is judged by
  // the time published here. An ad closed on the next line is already gone when the pointer is
  // followed.
  network_.advanceTo(engine.clock().unscaledTime);
  if (adsCloseThemselves_) network_.closeFinishedAd();
  followPointer();
}

// A press and a release on the same target is a click, as on the UI: the device's pointer, which
// the game does not see while the overlay is open.
void AdSystem::followPointer() {
  const std::optional<Overlay> overlay = network_.overlay();
  if (!overlay) {
    pressed_ = OverlayTarget::None;
    return;
  }
  const InputState& device = input_.deviceState();
  // The press is handled before the release, so a quick tap with both in one frame still counts as
  // a click.
  if (device.mouseButtonDown(0)) pressed_ = targetAt(*overlay, device.mousePosition());
  if (!device.mouseButtonUp(0)) return;
  const OverlayTarget released = targetAt(*overlay, device.mousePosition());
  // Releasing on another target does nothing. Two misses compare equal as None, which act ignores.
  if (released == pressed_) act(released);
  pressed_ = OverlayTarget::None;
}

OverlayTarget AdSystem::targetAt(const Overlay& overlay, Vector2 screenPoint) const {
  const Vector2 point = guiPoint(screenPoint, screenHeight());
  if (overlay.kind == Overlay::Kind::ConsentForm) return consentFormTargetAt(point, screenWidth(), screenHeight());
  // Press and release are each tested with the countdown as it stands in their own frame.
  return fullScreenAdTargetAt(point, overlay.secondsLeft <= 0, screenWidth(), screenHeight());
}

void AdSystem::act(OverlayTarget target) {
  switch (target) {
    case OverlayTarget::None: return;
    case OverlayTarget::Card: return network_.clickFullScreenAd();
    case OverlayTarget::CloseButton: return network_.closeFullScreenAd();
    case OverlayTarget::Consent: return network_.answerConsent(true);
    case OverlayTarget::DoNotConsent: return network_.answerConsent(false);
  }
}

void AdSystem::paint() const {
  for (const ShownBanner& banner : network_.shownBanners()) paintBanner(banner);
  const std::optional<Overlay> overlay = network_.overlay();
  if (!overlay) return;
  if (overlay->kind == Overlay::Kind::ConsentForm) paintConsentForm();
  else paintFullScreenAd(*overlay);
}

}  // namespace bh::ads
