#pragma once
// The contracts the kingdom's people hand to the user: invitations still
// awaiting an answer, and tickets somebody else created, assigned to the user
// and nobody has started. Rarer offers come first, new ones before seen ones.

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "rules/core/enum_coding.h"
#include "rules/quest/quest.h"

namespace QuestOffers {

enum class Kind { invitation, ticket };

struct InviteCandidate {
  QString id;  // the invitation's event id
  QString title;
  std::optional<QString> organizer;
  std::optional<QString> organizerEmail;
  bool needsResponse = false;
  bool operator==(const InviteCandidate&) const = default;
};

struct TicketCandidate {
  QString id;
  QString reference;  // the ticket's identifier in the tracker
  QString title;
  std::optional<QString> creator;
  std::optional<QString> creatorEmail;
  bool assignedToMe = false;
  bool createdByMe = false;
  std::optional<QString> stateType;  // "backlog", "unstarted", ...
  qint64 priority = 0;               // 1 is the most urgent, 0 none
  std::optional<QString> stateName;  // the state as the tracker names it ("Todo", "Backlog")
  bool operator==(const TicketCandidate&) const = default;
};

struct Offer {
  QString id;  // "invite:" + invitation id, or "linear:" + ticket id
  Kind kind = Kind::invitation;
  QString title;
  std::optional<QString> giver;
  std::optional<QString> giverEmail;
  std::optional<QString> reference;  // tickets only
  Rarity rarity = Rarity::common;
  bool isNew = false;  // the user has not looked at it yet
  qint64 xpReward = 0;
  qint64 goldReward = 0;
  std::optional<QString> stateName;  // tickets only: their state as the tracker names it
  bool operator==(const Offer&) const = default;
};

struct TicketReward {
  Rarity rarity = Rarity::common;
  qint64 xp = 0;
  qint64 gold = 0;
  bool operator==(const TicketReward&) const = default;
};

inline constexpr Rarity kInvitationRarity = Rarity::rare;
inline constexpr qint64 kInvitationXP = 40;
inline constexpr qint64 kInvitationGold = 12;

// By the tracker's priority; anything but 1, 2 and 3 pays as common.
TicketReward ticketReward(qint64 priority);

// Sorted by rarity (rarest first), then new before seen, then id in canonical
// scalar order. Candidates are not de-duplicated.
QList<Offer> pending(const QList<InviteCandidate>& invites, const QList<TicketCandidate>& tickets,
                     const QSet<QString>& seen);

}  // namespace QuestOffers

template <>
struct EnumTable<QuestOffers::Kind> {
  static constexpr EnumCase<QuestOffers::Kind> cases[] = {
      {QuestOffers::Kind::invitation, "invitation"},
      {QuestOffers::Kind::ticket, "ticket"},
  };
};
