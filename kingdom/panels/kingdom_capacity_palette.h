#pragma once
// The title, colour, gauge symbol and sentence of each load level of the day,
// shared by the rest panel and the campfire's caption.

#include <QString>

#include "app/ui/color_pair.h"
#include "rules/calendar/capacity.h"

namespace KingdomCapacityPalette {

// "Journée sereine", "Journée chargée", "Royaume surchargé", localised.
QString title(Capacity::Level level);
// Cyan of the world quests, amber, ember.
ColorPair color(Capacity::Level level);
QString gaugeSymbol(Capacity::Level level);
QString description(Capacity::Level level);

}  // namespace KingdomCapacityPalette
