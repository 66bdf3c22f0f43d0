#pragma once
// The slide and fade of the kingdom calendar's realm surfaces: the new
// surface comes in from the side the navigation heads to, the old one leaves
// by the other; with reduced motion both only fade.

struct KingdomSurfaceTransitionModifier {
  double offsetX = 0;  // points to the right
  double opacity = 1;

  bool operator==(const KingdomSurfaceTransitionModifier&) const = default;
};

struct KingdomSurfaceTransition {
  static constexpr double kSlide = 28;

  KingdomSurfaceTransitionModifier insertionFrom;
  KingdomSurfaceTransitionModifier insertionTo;
  KingdomSurfaceTransitionModifier removalFrom;
  KingdomSurfaceTransitionModifier removalTo;

  // A negative direction slides from the left; any other from the right.
  static KingdomSurfaceTransition forDirection(int direction, bool reduceMotion);

  bool operator==(const KingdomSurfaceTransition&) const = default;
};
