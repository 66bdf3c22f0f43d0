#pragma once
// The pin on the followed ticket: at its column's anchor on the forge map, in
// its column's tint, with its identifier under it. The pin follows the ticket
// from column to column; a ticket the team filter hides has no pin.

#include <QPointF>
#include <QString>
#include <optional>

#include "kingdom/forge/forge_ticket_column.h"

class KingdomTicketForgeModel;

struct ForgeFollowedTicketMarker {
  LinearIssue issue;
  ForgeTicketColumn column = ForgeTicketColumn::backlog;

  // The followed ticket among the visible ones, when its state falls in a column.
  static std::optional<ForgeFollowedTicketMarker> of(const KingdomTicketForgeModel& model);
  // Where the pin of a column stands, in map units.
  static QPointF anchor(ForgeTicketColumn column);

  QString tooltip() const;         // "ENG-7 · En revue", "ENG-7 · Sans état"
  QString accessibleName() const;  // "Ticket suivi ENG-7, état sans état"
};
