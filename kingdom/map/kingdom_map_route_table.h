#pragma once
// The fixed paths of the kingdom map and the spot of each realm, in image
// points of the 1672 × 941 map.

#include <QList>
#include <QPointF>

#include "kingdom/core/kingdom_realm_id.h"

// The sixteen stored paths. Several walks take one of them backwards.
enum class KingdomMapPointArray {
  familyToLinear,
  familyToCalendar,
  familyToGuild,
  familyToDeadlines,
  calendarToLinear,
  calendarToGuild,
  calendarToDeadlines,
  guildToLinear,
  guildToDeadlines,
  linearToCalendar,
  linearToDeadlines,
  remindersToFamily,
  remindersToCalendar,
  remindersToGuild,
  remindersToLinear,
  remindersToDeadlines,
};

const QList<QPointF>& kingdomMapPoints(KingdomMapPointArray array);

// Where an actor goes when it is already in the realm a signal sends it to.
QPointF kingdomRealmAnchor(KingdomRealmID realm);
