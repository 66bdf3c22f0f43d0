#pragma once
// Where the overlay theater shows its stage: a window over the whole desktop
// that lets every click through. The panel is the desktop's; tests give one
// that records.

class OverlayTheater;

class OverlayWindow {
 public:
  virtual ~OverlayWindow() = default;

  // Whether a transparent window can be shown over the desktop at all (a
  // compositing manager runs, on a platform that has one).
  virtual bool available() const = 0;
  // Makes the window on the first call (showing `theater`'s stage), then
  // covers the whole screen under the pointer, else the primary screen, and
  // raises it without taking the focus. False when there is no screen.
  virtual bool present(OverlayTheater& theater) = 0;
};
