#include "kingdom/deadlines/kingdom_deadline_kind.h"

#include "app/ui/theme.h"
#include "rules/core/loc.h"

namespace KingdomDeadlineKinds {

QString title(KingdomDeadlineKind kind) {
  switch (kind) {
    case KingdomDeadlineKind::tasks:
      return Loc::text("Tâches");
    case KingdomDeadlineKind::reminders:
      return Loc::text("Rappels");
    case KingdomDeadlineKind::tickets:
      return Loc::text("Tickets");
    case KingdomDeadlineKind::appointments:
      return Loc::text("RDV");
  }
  return {};
}

QString systemImage(KingdomDeadlineKind kind) {
  switch (kind) {
    case KingdomDeadlineKind::tasks:
      return QStringLiteral("checklist.checked");
    case KingdomDeadlineKind::reminders:
      return QStringLiteral("bell.badge.fill");
    case KingdomDeadlineKind::tickets:
      return QStringLiteral("ticket.fill");
    case KingdomDeadlineKind::appointments:
      return QStringLiteral("calendar.badge.clock");
  }
  return {};
}

ColorPair tint(KingdomDeadlineKind kind) {
  switch (kind) {
    case KingdomDeadlineKind::tasks:
      return Theme::amber;
    case KingdomDeadlineKind::reminders:
      return {0xD5B14A, 0xF1CF72};
    case KingdomDeadlineKind::tickets:
      return {0x8A58B6, 0xC69DFF};
    case KingdomDeadlineKind::appointments:
      return Theme::primaryBright;
  }
  return Theme::amber;
}

}  // namespace KingdomDeadlineKinds
