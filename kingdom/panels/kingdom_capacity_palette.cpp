/*
 * Turns a load level into its wording, colour and symbol, with one switch for each. The switches
 * have no default label, so a compiler can warn when a new level is left out. The overloaded level
 * breaks out to the final return, which also answers for a value outside the enum.
 */
#include "kingdom/panels/kingdom_capacity_palette.h"

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/panels/world_quests_palette.h"

namespace KingdomCapacityPalette {

QString title(Capacity::Level level) {
  switch (level) {
    case Capacity::Level::steady:
      return localized("Journée sereine");
    case Capacity::Level::loaded:
      return localized("Journée chargée");
    case Capacity::Level::overloaded:
      break;
  }
  return localized("Royaume surchargé");
}

// Returns a pair, which the caller still has to resolve for the current appearance.
ColorPair color(Capacity::Level level) {
  switch (level) {
    case Capacity::Level::steady:
      return WorldQuestsPalette::cyan;
    case Capacity::Level::loaded:
      return Theme::amber;
    case Capacity::Level::overloaded:
      break;
  }
  return Theme::ember;
}

// The steady level has a leaf and not a gauge; the other two share the gauge family.
QString gaugeSymbol(Capacity::Level level) {
  switch (level) {
    case Capacity::Level::steady:
      return QStringLiteral("leaf.fill");
    case Capacity::Level::loaded:
      return QStringLiteral("gauge.medium");
    case Capacity::Level::overloaded:
      break;
  }
  return QStringLiteral("gauge.high");
}

QString description(Capacity::Level level) {
  switch (level) {
    case Capacity::Level::steady:
      return localized("Ton agenda est léger aujourd'hui. Bon moment pour avancer sur ce qui compte.");
    case Capacity::Level::loaded:
      return localized("Agenda chargé. Le Royaume allège un peu ses attentes du jour.");
    case Capacity::Level::overloaded:
      break;
  }
  return localized("Agenda très dense. Rien à prouver aujourd'hui — vise l'essentiel.");
}

}  // namespace KingdomCapacityPalette
