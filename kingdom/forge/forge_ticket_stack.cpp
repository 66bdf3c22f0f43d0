/*
 * Takes a snapshot of one column from the forge's model, then answers from that copy which chips
 * stand out and how tall the list is. A stack does not follow later changes of the model: of() has
 * to be called again.
 */
#include "kingdom/forge/forge_ticket_stack.h"

#include <algorithm>

#include "kingdom/forge/kingdom_ticket_forge_model.h"

ForgeTicketStack ForgeTicketStack::of(const KingdomTicketForgeModel& model, ForgeTicketColumn column) {
  ForgeTicketStack stack;
  stack.column = column;
  stack.issues = model.issues(column);
  stack.announcementCount = column == ForgeTicketColumn::done ? model.visibleDoneAnnouncementCount() : 0;
  // While one person is targeted the id stays empty, so flags() then highlights unassigned tickets
  // along with the selected and the followed one.
  if (model.inboxShowsTeam()) {
    if (const auto person = model.selectedPerson()) stack.selectedPersonID = person->id;
  }
  stack.selectedTicketID = model.selectedTicketID();
  stack.followedTicketID = model.followedTicketID();
  return stack;
}

ForgeBoardScope ForgeTicketStack::headerScope(const KingdomTicketForgeModel& model) {
  const auto person = model.selectedPerson();
  if (model.inboxShowsTeam() || !person) return ForgeBoardScope::team();
  return ForgeBoardScope::person(person->id);
}

double ForgeTicketStack::listHeight(qsizetype ticketCount) {
  const qsizetype shown = std::min<qsizetype>(ticketCount, kChipsAtOnce);
  // Without this an empty pile would get -5, the spacing of minus one gap. Three tickets give 3 ×
  // 27 + 2 × 5 = 91; five or more stay at 155.
  if (shown <= 0) return 0;
  return double(shown) * kChipHeight + double(shown - 1) * kSpacing;
}

ForgeTicketChipFlags ForgeTicketStack::flags(const LinearIssue& issue) const {
  ForgeTicketChipFlags flags;
  flags.selected = selectedTicketID && issue.id == *selectedTicketID;
  flags.followed = followedTicketID && issue.id == *followedTicketID;
  flags.highlighted = issue.assigneeID == selectedPersonID || flags.selected || flags.followed;
  return flags;
}
