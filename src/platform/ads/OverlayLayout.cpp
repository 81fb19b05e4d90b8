/*
 * Computes overlay and banner rectangles from the screen size alone and keeps nothing between
 * calls. A layout takes its scale from dpScale, centres a card and cuts bands out of it, measured
 * from the card's top edge. The target functions rebuild the same layout for each press, so a
 * moved rectangle moves its hit area too; they expect points with y growing downwards, as guiPoint
 * returns them.
 */
#include "platform/ads/OverlayLayout.h"

#include <algorithm>

namespace bh::ads {
namespace {

constexpr float margin = 24;
constexpr float closeWidth = 104;
constexpr float closeHeight = 36;
constexpr float closeInset = 12;
constexpr float cardHeight = 320;
constexpr float consentCardHeight = 260;
constexpr float buttonHeight = 44;

// On 1080 x 2400 the scale is 3, so a 320 dp card is 936 wide and 960 high, at x 72 and y 720. The
// height cap matters only for a screen less than a pixel high, or if a card constant is raised
// past the 360 dp of the short side.
gui::Rect centredCard(float height, float scale, float screenWidth, float screenHeight) {
  const float width = screenWidth - 2 * margin * scale;
  const float cardPixels = std::min(height * scale, screenHeight);
  return {margin * scale, (screenHeight - cardPixels) / 2, width, cardPixels};
}

// A band across the card, `top` dp below its top edge.
gui::Rect band(const gui::Rect& card, float top, float height, float scale) {
  return {card.x + 16 * scale, card.y + top * scale, card.width - 32 * scale, height * scale};
}

}  // namespace

float dpScale(float screenWidth, float screenHeight) {
  // The floor of one pixel keeps the scale above zero for an empty window. 1080 x 2400 and 2400 x
  // 1080 both give 3.
  return std::max(std::min(screenWidth, screenHeight), 1.0f) / screenWidthInDp;
}

FullScreenAdLayout fullScreenAdLayout(float screenWidth, float screenHeight) {
  const float scale = dpScale(screenWidth, screenHeight);
  FullScreenAdLayout layout;
  layout.veil = {0, 0, screenWidth, screenHeight};
  layout.card = centredCard(cardHeight, scale, screenWidth, screenHeight);
  layout.title = band(layout.card, 96, 40, scale);
  layout.subtitle = band(layout.card, 144, 28, scale);
  layout.hint = band(layout.card, 236, 24, scale);
  // Placed from the screen's corner, not the card's: at 1080 wide and scale 3 it starts at x 732,
  // y 36.
  layout.closeButton = {screenWidth - (closeInset + closeWidth) * scale, closeInset * scale, closeWidth * scale,
                        closeHeight * scale};
  return layout;
}

ConsentFormLayout consentFormLayout(float screenWidth, float screenHeight) {
  const float scale = dpScale(screenWidth, screenHeight);
  ConsentFormLayout layout;
  layout.veil = {0, 0, screenWidth, screenHeight};
  layout.card = centredCard(consentCardHeight, scale, screenWidth, screenHeight);
  layout.title = band(layout.card, 20, 36, scale);
  layout.message = band(layout.card, 64, 96, scale);
  // Measured up from the card's bottom: 260 - 20 - 44 puts the buttons 196 dp down, 36 dp below
  // the end of the message.
  const gui::Rect buttons = band(layout.card, consentCardHeight - 20 - buttonHeight, buttonHeight, scale);
  const float gap = 12 * scale;
  const float half = (buttons.width - gap) / 2;
  layout.refuseButton = {buttons.x, buttons.y, half, buttons.height};
  layout.consentButton = {buttons.x + half + gap, buttons.y, half, buttons.height};
  return layout;
}

// A 320 x 50 banner at the bottom of 1080 x 2400 becomes 960 x 150 at x 60, y 2250.
gui::Rect bannerRect(AdPosition position, AdSize size, float screenWidth, float screenHeight) {
  const float scale = dpScale(screenWidth, screenHeight);
  const float width = static_cast<float>(size.width) * scale;
  const float height = static_cast<float>(size.height) * scale;
  const float left = 0, centre = (screenWidth - width) / 2, right = screenWidth - width;
  const float top = 0, middle = (screenHeight - height) / 2, bottom = screenHeight - height;
  switch (position) {
    case AdPosition::Top: return {centre, top, width, height};
    case AdPosition::Bottom: return {centre, bottom, width, height};
    case AdPosition::TopLeft: return {left, top, width, height};
    case AdPosition::TopRight: return {right, top, width, height};
    case AdPosition::BottomLeft: return {left, bottom, width, height};
    case AdPosition::BottomRight: return {right, bottom, width, height};
    case AdPosition::Center: return {centre, middle, width, height};
  }
  // A position with no case above falls back to the top centre.
  return {centre, top, width, height};
}

// Flips y only: on a screen 2400 high, 100 from the bottom becomes 2300 from the top.
Vector2 guiPoint(Vector2 screenPoint, float screenHeight) { return {screenPoint.x, screenHeight - screenPoint.y}; }

// The button is tested before the card because they overlap in landscape: on 2400 x 1080 it spans
// y 36 to 144, while the card starts at y 60.
OverlayTarget fullScreenAdTargetAt(Vector2 point, bool closeEnabled, float screenWidth, float screenHeight) {
  const FullScreenAdLayout layout = fullScreenAdLayout(screenWidth, screenHeight);
  // The close button lies over the veil; while it counts down it takes no press at all.
  if (layout.closeButton.contains(point)) return closeEnabled ? OverlayTarget::CloseButton : OverlayTarget::None;
  if (layout.card.contains(point)) return OverlayTarget::Card;
  return OverlayTarget::None;
}

// Only the two buttons answer; the gap between them, the card and the veil give None.
OverlayTarget consentFormTargetAt(Vector2 point, float screenWidth, float screenHeight) {
  const ConsentFormLayout layout = consentFormLayout(screenWidth, screenHeight);
  if (layout.consentButton.contains(point)) return OverlayTarget::Consent;
  if (layout.refuseButton.contains(point)) return OverlayTarget::DoNotConsent;
  return OverlayTarget::None;
}

}  // namespace bh::ads
