#pragma once
// The fixed points of the live kingdom map where people and piles stand, in
// image points of the 1672 × 941 map: the ticket building of each forge
// column and the people around it, the slots of each realm, and the
// household profiles around the family realm.
//
// Indexes count from 0; past the end of an offset table they start over
// (a negative index counts back from the end).

#include <QPointF>
#include <QString>

#include "rules/kingdom/kingdom_realm.h"

namespace KingdomLiveLayout {

// By exact column id ("backlog", "active", "review", "done"); any other
// text, "Review" included, stands at (1304, 612).
QPointF ticketBuildingPosition(const QString& columnID);
// The building of the column plus the index-th of six offsets, lowered by
// 38 and held inside the actors' area (x 134…1538, y 113…847). `total` is
// taken and not used: a person stands where they stand however many share
// the column.
QPointF linearPersonPosition(int index, int total, const QString& columnID);
// Where the realm's spot is: the point an actor walks to in its realm.
QPointF realmAnchor(KingdomRealm realm);
// The anchor plus the index-th of five slot offsets; not held in the area.
QPointF realmPoint(KingdomRealm realm, int index);
// The family anchor plus the index-th of four offsets: left, above, right
// and below-left of it.
QPointF familyProfilePosition(int index);

}  // namespace KingdomLiveLayout
