/*
 * Finds the points an actor walks through between two realms. The pair is looked up in a fixed
 * list of walks, which gives a stored path and a direction, and the points are then copied from
 * the route table and turned round where the walk runs backwards.
 */
#include "kingdom/map/kingdom_map_path_test_route.h"

#include <algorithm>

const QList<KingdomMapPathTestRoute>& KingdomMapPathTestRoute::allCases() {
  using R = KingdomRealmID;
  using A = KingdomMapPointArray;
  // Tickets to personal has a path of its own; personal to tickets walks
  // another one.
  static const QList<KingdomMapPathTestRoute> cases{
      {R::family, R::tickets, A::familyToLinear},
      {R::family, R::personal, A::familyToCalendar},
      {R::family, R::factions, A::familyToGuild},
      {R::family, R::deadlines, A::familyToDeadlines},
      {R::personal, R::family, A::familyToCalendar, true},
      {R::personal, R::tickets, A::calendarToLinear},
      {R::personal, R::factions, A::calendarToGuild},
      {R::personal, R::deadlines, A::calendarToDeadlines},
      {R::factions, R::family, A::familyToGuild, true},
      {R::factions, R::personal, A::calendarToGuild, true},
      {R::factions, R::tickets, A::guildToLinear},
      {R::factions, R::deadlines, A::guildToDeadlines},
      {R::tickets, R::family, A::familyToLinear, true},
      {R::tickets, R::personal, A::linearToCalendar},
      {R::tickets, R::factions, A::guildToLinear, true},
      {R::tickets, R::deadlines, A::linearToDeadlines},
      {R::deadlines, R::family, A::familyToDeadlines, true},
      {R::deadlines, R::personal, A::calendarToDeadlines, true},
      {R::deadlines, R::factions, A::guildToDeadlines, true},
      {R::deadlines, R::tickets, A::linearToDeadlines, true},
      {R::reminders, R::family, A::remindersToFamily},
      {R::reminders, R::personal, A::remindersToCalendar},
      {R::reminders, R::factions, A::remindersToGuild},
      {R::reminders, R::tickets, A::remindersToLinear},
      {R::reminders, R::deadlines, A::remindersToDeadlines},
  };
  return cases;
}

std::optional<QList<QPointF>> KingdomMapPathTestRoute::route(KingdomRealmID from, KingdomRealmID to) {
  // Linear search over the 25 walks; an ordered pair stands in the list once, so the first match
  // is the answer. Family to tickets and tickets to family are separate entries.
  for (const KingdomMapPathTestRoute& walk : allCases()) {
    if (walk.departure == from && walk.arrival == to) return walk.route();
  }
  return std::nullopt;
}

QList<QPointF> KingdomMapPathTestRoute::route() const {
  // A copy, because kingdomMapPoints hands out its shared constant list. Reversing detaches the
  // copy and leaves the stored path alone: familyToLinear still starts at (387, 634) after a walk
  // from tickets has started at (1282, 524).
  QList<QPointF> points = kingdomMapPoints(array);
  if (reversed) std::reverse(points.begin(), points.end());
  return points;
}
