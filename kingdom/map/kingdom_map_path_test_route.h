#pragma once
// The 25 fixed walks between realms: every ordered pair of distinct realms
// except arrivals in reminders, which is only ever left. Each walks one of
// the stored paths, nine of them backwards.

#include <QList>
#include <QPointF>
#include <optional>

#include "kingdom/core/kingdom_realm_id.h"
#include "kingdom/map/kingdom_map_route_table.h"

struct KingdomMapPathTestRoute {
  KingdomRealmID departure;
  KingdomRealmID arrival;
  KingdomMapPointArray array;
  bool reversed = false;  // walked from the path's last point to its first

  // The 25 walks, family's first, reminders' last.
  static const QList<KingdomMapPathTestRoute>& allCases();
  // The walk from one realm to another; none from a realm to itself or into
  // reminders.
  static std::optional<QList<QPointF>> route(KingdomRealmID from, KingdomRealmID to);

  // The points to walk through, in walking order.
  QList<QPointF> route() const;

  bool operator==(const KingdomMapPathTestRoute&) const = default;
};
