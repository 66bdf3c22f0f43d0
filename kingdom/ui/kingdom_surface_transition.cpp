/*
 * Turns a navigation direction into slide ends: direction 1 enters from 28 and leaves towards -28,
 * fading meanwhile.
 */
#include "kingdom/ui/kingdom_surface_transition.h"

KingdomSurfaceTransition KingdomSurfaceTransition::forDirection(int direction, bool reduceMotion) {
  const KingdomSurfaceTransitionModifier identity{0, 1};
  if (reduceMotion) return {{0, 0}, identity, identity, {0, 0}};
  const double side = direction < 0 ? -kSlide : kSlide;
  return {{side, 0}, identity, identity, {-side, 0}};
}
