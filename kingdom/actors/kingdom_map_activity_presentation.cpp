/*
 * Maps an activity kind to its words, its symbol name and its pair of colours through three
 * switches that hold no state. The map badge takes the symbol and the colours from here when it
 * draws a pill. Each switch names every kind and has no default, so a compiler that warns about
 * unhandled enum values points at all three when a kind is added.
 */
#include "kingdom/actors/kingdom_map_activity_presentation.h"

#include "app/ui/theme.h"
#include "rules/core/loc.h"

namespace KingdomMapActivityKinds {

// The words given to Loc::text are looked up at each call, so a caller that keeps the result keeps
// that moment's language.
QString label(KingdomMapActivityKind kind) {
  switch (kind) {
    case KingdomMapActivityKind::nestrova:
      return QStringLiteral("Nestrova");
    case KingdomMapActivityKind::todoist:
      return QStringLiteral("Todoist");
    case KingdomMapActivityKind::notion:
      return QStringLiteral("Notion");
    case KingdomMapActivityKind::linear:
      return QStringLiteral("Linear");
    case KingdomMapActivityKind::calendar:
      return Loc::text("Calendrier");
    case KingdomMapActivityKind::reminders:
      return Loc::text("Rappels");
    case KingdomMapActivityKind::guild:
      return Loc::text("Guilde");
  }
  // Reached only by a value outside the enum, such as one cast from a number.
  return {};
}

QString icon(KingdomMapActivityKind kind) {
  switch (kind) {
    case KingdomMapActivityKind::nestrova:
      return QStringLiteral("house.fill");
    case KingdomMapActivityKind::todoist:
      return QStringLiteral("checklist.checked");
    case KingdomMapActivityKind::notion:
      return QStringLiteral("doc.richtext.fill");
    case KingdomMapActivityKind::linear:
      return QStringLiteral("hammer.fill");
    case KingdomMapActivityKind::calendar:
      return QStringLiteral("calendar");
    case KingdomMapActivityKind::reminders:
      return QStringLiteral("bell.badge.fill");
    case KingdomMapActivityKind::guild:
      return QStringLiteral("shield.lefthalf.filled");
  }
  return {};
}

// The caller chooses between the two colours later, by resolving the pair against an appearance.
ColorPair tint(KingdomMapActivityKind kind) {
  switch (kind) {
    case KingdomMapActivityKind::nestrova:
      return {0x4F8F58, 0x6DCF79};
    case KingdomMapActivityKind::todoist:
      return {0xD5B14A, 0xF1CF72};
    case KingdomMapActivityKind::notion:
      return {0x7B7F91, 0xD9DDE8};
    case KingdomMapActivityKind::linear:
      return Theme::ember;
    case KingdomMapActivityKind::calendar:
      return Theme::primary;
    case KingdomMapActivityKind::reminders:
      return {0x8A58B6, 0xC69DFF};
    case KingdomMapActivityKind::guild:
      return Theme::amber;
  }
  return {};
}

}  // namespace KingdomMapActivityKinds
