/*
 * Turns invitations and tickets into one sorted list of offers. Each candidate is filtered, given
 * a prefixed id, priced and marked new or seen; sorting comes last, since it needs the rarity and
 * the new flag.
 */
#include "rules/kingdom/quest_offers.h"

#include <algorithm>

#include "rules/core/canonical_order.h"
#include "rules/core/text.h"

namespace QuestOffers {

namespace {

// A ticket without a state type is not offered; letter case is ignored, so "UNSTARTED" passes.
bool offeredTicketState(const std::optional<QString>& stateType) {
  if (!stateType) return false;
  const QString state = Text::lowercased(*stateType);
  return state == QLatin1String("backlog") || state == QLatin1String("unstarted");
}

}  // namespace

QList<Offer> pending(const QList<InviteCandidate>& invites, const QList<TicketCandidate>& tickets,
                     const QSet<QString>& seen) {
  QSet<QString> seenIDs;
  // Both sides are normalised to NFC, so an id written with other but equivalent code points still
  // counts as seen.
  for (const QString& id : seen) seenIDs.insert(Text::nfc(id));
  const auto isNew = [&](const QString& id) { return !seenIDs.contains(Text::nfc(id)); };

  QList<Offer> offers;
  for (const InviteCandidate& invite : invites) {
    if (!invite.needsResponse) continue;
    // The prefix keeps an invitation and a ticket with the same raw id apart, and the seen set
    // must hold ids in this prefixed form.
    const QString id = QStringLiteral("invite:") + invite.id;
    offers.append({id, Kind::invitation, invite.title, invite.organizer, invite.organizerEmail, std::nullopt,
                   kInvitationRarity, isNew(id), kInvitationXP, kInvitationGold});
  }
  for (const TicketCandidate& ticket : tickets) {
    if (!ticket.assignedToMe || ticket.createdByMe || !offeredTicketState(ticket.stateType)) continue;
    const QString id = QStringLiteral("linear:") + ticket.id;
    const TicketReward pay = ticketReward(ticket.priority);
    offers.append({id, Kind::ticket, ticket.title, ticket.creator, ticket.creatorEmail, ticket.reference,
                   pay.rarity, isNew(id), pay.xp, pay.gold, ticket.stateName});
  }
  // Stable, so offers with equal ids keep their input order.
  std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) {
    if (a.rarity != b.rarity) return a.rarity > b.rarity;
    if (a.isNew != b.isNew) return a.isNew;
    return Text::canonicalLess(a.id, b.id);
  });
  return offers;
}

}  // namespace QuestOffers
