#include "kingdom/deadlines/kingdom_deadline_colors.h"

#include "app/ui/theme.h"

QColor KingdomDeadlineTone::resolve(Appearance appearance) const {
  QColor color = pair.resolve(appearance);
  color.setAlphaF(float(opacity));
  return color;
}

namespace KingdomDeadlineColors {

KingdomDeadlineTone panelBackground() { return {Theme::cardElevated, 0.96}; }
KingdomDeadlineTone rowBackground() { return {Theme::card, 0.84}; }
KingdomDeadlineTone chipBackground() { return {Theme::raised, 0.92}; }
KingdomDeadlineTone secondaryText() { return {Theme::textDim, 1}; }
KingdomDeadlineTone metadataText() { return {Theme::textFaint, 1}; }

}  // namespace KingdomDeadlineColors
