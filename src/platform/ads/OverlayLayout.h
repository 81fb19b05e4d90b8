#pragma once
// Where the simulated network's overlays and banners lie on a screen of a given size, in GUI
// pixels (origin top-left). Sizes are density-independent pixels, scaled so that 360 of them span
// the screen's width, as a phone's banner does. Painting and hit testing both read these
// rectangles, so what a headless test taps is what the window shows.
#include "platform/ads/AdTypes.h"
#include "platform/core/Math.h"
#include "platform/gui/Gui.h"

namespace bh::ads {

// A phone's short side, in dp: a landscape screen keeps the scale of the same phone held upright.
constexpr float screenWidthInDp = 360;

struct FullScreenAdLayout {
  gui::Rect veil;  // the whole screen
  gui::Rect card;
  gui::Rect title;     // "Test ad · Interstitial"
  gui::Rect subtitle;  // the network's name
  gui::Rect hint;
  gui::Rect closeButton;  // top-right of the screen
};

struct ConsentFormLayout {
  gui::Rect veil;
  gui::Rect card;
  gui::Rect title;
  gui::Rect message;
  gui::Rect consentButton;
  gui::Rect refuseButton;
};

// Pixels per dp on a screen of that size: its short side is 360 dp.
float dpScale(float screenWidth, float screenHeight);
FullScreenAdLayout fullScreenAdLayout(float screenWidth, float screenHeight);
ConsentFormLayout consentFormLayout(float screenWidth, float screenHeight);
gui::Rect bannerRect(AdPosition position, AdSize size, float screenWidth, float screenHeight);

// A screen point (origin bottom-left, as touches are) in GUI pixels.
Vector2 guiPoint(Vector2 screenPoint, float screenHeight);

// What a press on an overlay lands on.
enum class OverlayTarget { None, Card, CloseButton, Consent, DoNotConsent };
OverlayTarget fullScreenAdTargetAt(Vector2 point, bool closeEnabled, float screenWidth, float screenHeight);
OverlayTarget consentFormTargetAt(Vector2 point, float screenWidth, float screenHeight);

}  // namespace bh::ads
