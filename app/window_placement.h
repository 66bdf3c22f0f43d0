#pragma once
// Where the main window goes: the onboarding's centred frames and the
// clamping of a saved frame into the visible area of a screen. Rectangles
// are window frames in screen coordinates (y grows downwards); `area` is the
// screen's available geometry, absent without screen information.

#include <QRect>
#include <QSize>
#include <optional>

namespace OnboardingWindowSizing {

inline constexpr QSize kOnboardingSize{600, 780};
inline constexpr QSize kFullSize{1320, 840};
inline constexpr int kGrowMs = 500;

// `size` at most the area's size, centred on the current frame's centre,
// then kept inside the area (the leading and top edges win). Without an
// area, the bare size at the origin.
QRect centeredRect(const QRect& currentFrame, const std::optional<QRect>& area, const QSize& size);

}  // namespace OnboardingWindowSizing

namespace WindowPlacement {

inline constexpr QSize kHomeMinimum{1180, 720};

// The frame shrunk to the area and moved inside it; the frame unchanged
// without an area.
QRect clampToScreen(const QRect& frame, const std::optional<QRect>& area);
// A frame of `size` (at most the area's) centred in the area; at the origin
// without an area.
QRect centred(const QSize& size, const std::optional<QRect>& area);

}  // namespace WindowPlacement
