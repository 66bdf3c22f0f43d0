#pragma once
// Where the main window goes: the onboarding's centred frames, the frame a
// window opens with, and the clamping of a frame into the visible area of a
// screen. Rectangles are window frames in screen coordinates (y grows
// downwards); `area` is the screen's available geometry, absent without
// screen information.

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
// The frame a window opens with: the saved frame, else one of `defaultSize`
// centred in the area; either grown to `minimumSize` (the least the window
// can take, so the size it really gets), then kept wholly inside the area.
QRect openingFrame(const std::optional<QRect>& saved, const QSize& defaultSize, const QSize& minimumSize,
                   const std::optional<QRect>& area);
// A content's minimum size, at most what the area leaves it once `chrome`
// (the title bar, borders and menu bar around it) is counted: a minimum
// larger than the screen would push the window over its edges.
QSize fitMinimum(const QSize& minimum, const std::optional<QRect>& area, const QSize& chrome);

}  // namespace WindowPlacement
