#pragma once
// The realm's small palette: the panel, the rows and the Linear chips, each a
// colour of the theme at an opacity, following light and dark with it.

#include <QColor>

#include "app/ui/color_pair.h"

struct KingdomDeadlineTone {
  ColorPair pair;
  double opacity = 1;

  QColor resolve(Appearance appearance) const;
  bool operator==(const KingdomDeadlineTone&) const = default;
};

namespace KingdomDeadlineColors {

KingdomDeadlineTone panelBackground();
KingdomDeadlineTone rowBackground();
KingdomDeadlineTone chipBackground();
KingdomDeadlineTone secondaryText();
KingdomDeadlineTone metadataText();

}  // namespace KingdomDeadlineColors
