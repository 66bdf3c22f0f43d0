/*
 * Works out whether the followed ticket gets a pin, where it stands and what it is called, from
 * the model's followed ticket and the column its state maps to.
 */
#include "kingdom/forge/forge_followed_ticket_marker.h"

#include "kingdom/forge/kingdom_ticket_forge_model.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

std::optional<ForgeFollowedTicketMarker> ForgeFollowedTicketMarker::of(const KingdomTicketForgeModel& model) {
  const std::optional<LinearIssue> issue = model.followedIssue();
  if (!issue) return std::nullopt;
  // The lookup answers with a column's name as text; one that matches no column means no pin.
  const auto column = fromString<ForgeTicketColumn>(ForgeColumnLookup().columnID(*issue));
  if (!column) return std::nullopt;
  return ForgeFollowedTicketMarker{*issue, *column};
}

QPointF ForgeFollowedTicketMarker::anchor(ForgeTicketColumn column) {
  switch (column) {
    case ForgeTicketColumn::backlog: return {518, 696};
    case ForgeTicketColumn::active: return {736, 386};
    case ForgeTicketColumn::review: return {1104, 376};
    case ForgeTicketColumn::done: return {1388, 583};
  }
  // Reached only by a value outside the four columns.
  return {};
}

QString ForgeFollowedTicketMarker::tooltip() const {
  // Replaces a missing state name, not an empty one.
  const QString state = issue.stateName.value_or(Loc::text("Sans état"));
  return Format::format(Loc::text("%@ · %@"), {issue.identifier, state});
}

QString ForgeFollowedTicketMarker::accessibleName() const {
  // Lower case, unlike the tooltip's, because it lands in mid-sentence.
  const QString state = issue.stateName.value_or(Loc::text("sans état"));
  return Format::format(Loc::text("Ticket suivi %@, état %@"), {issue.identifier, state});
}
