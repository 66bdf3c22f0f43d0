#include "rules/calendar/rsvp_status.h"

#include "rules/core/text.h"

RSVPStatus rsvpStatusFromPartstat(const QString& partstat) {
  const QString upper = Text::uppercased(partstat);
  if (upper == QLatin1String("ACCEPTED")) return RSVPStatus::accepted;
  if (upper == QLatin1String("DECLINED")) return RSVPStatus::declined;
  if (upper == QLatin1String("TENTATIVE")) return RSVPStatus::tentative;
  return RSVPStatus::needsAction;
}
