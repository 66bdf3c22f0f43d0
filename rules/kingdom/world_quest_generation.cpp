#include "rules/kingdom/world_quest_generation.h"

#include <QList>
#include <algorithm>

#include "rules/core/canonical_order.h"

namespace WorldQuests {

namespace {

QList<ObjectiveKind> primaryKinds(const Candidates& candidates) {
  QList<ObjectiveKind> kinds;
  if (!candidates.pendingInviteIDs.isEmpty()) kinds.append(ObjectiveKind::invitations);
  if (!candidates.backlogTicketIDs.isEmpty()) {
    kinds.append(ObjectiveKind::backlogTicket);
  } else if (!candidates.inProgressTicketIDs.isEmpty()) {
    kinds.append(ObjectiveKind::ticketDone);
  }
  if (candidates.overdueReminderCount >= 1) kinds.append(ObjectiveKind::remindersOverdue);
  if (candidates.overdueDeadlineCount > 0) kinds.append(ObjectiveKind::deadlineClear);
  return kinds;
}

struct Selection {
  qint64 wanted = 0;
  QList<ObjectiveKind> kinds;
  QList<Realm> usedRealms;

  // Adds the kind when there is room and its realm is still free.
  void offer(ObjectiveKind kind) {
    if (kinds.size() >= wanted || usedRealms.contains(realm(kind))) return;
    kinds.append(kind);
    usedRealms.append(realm(kind));
  }
};

}  // namespace

Objective build(ObjectiveKind kind, const QString& dayKey, const Candidates& candidates, SeededRNG& rng) {
  Objective objective;
  objective.id = dayKey + QLatin1Char(':') + toString(kind);
  objective.kind = kind;
  objective.realm = realm(kind);
  objective.family = family(kind);
  switch (kind) {
    case ObjectiveKind::invitations: {
      const qint64 keep = std::min<qint64>(candidates.pendingInviteIDs.size(), kMaxObjectives);
      objective.baselineIDs = pick(candidates.pendingInviteIDs, keep, rng);
      objective.targetCount = objective.baselineIDs.size();
      break;
    }
    case ObjectiveKind::backlogTicket:
      objective.baselineIDs = pick(candidates.backlogTicketIDs, 1, rng);
      objective.targetCount = 1;
      break;
    case ObjectiveKind::ticketDone:
      objective.baselineIDs = pick(candidates.inProgressTicketIDs, 1, rng);
      objective.targetCount = 1;
      break;
    case ObjectiveKind::remindersDone:
      objective.baselineIDs = Text::sortedCanonically(candidates.dueTodayReminderIDs);
      objective.targetCount = std::min<qint64>(objective.baselineIDs.size(), 2);
      break;
    case ObjectiveKind::vaultTasks:
      objective.baselineIDs = Text::sortedCanonically(candidates.vaultTaskIDs);
      objective.targetCount = std::min<qint64>(objective.baselineIDs.size(), 2);
      break;
    case ObjectiveKind::remindersOverdue:
    case ObjectiveKind::deadlineClear:
      break;
  }
  const Reward pay = reward(kind, objective.targetCount);
  objective.xpReward = pay.xp;
  objective.goldReward = pay.gold;
  return objective;
}

DailyBoard generate(const QString& dayKey, const Candidates& candidates, qint64 maxObjectives) {
  Selection selection;
  selection.wanted = std::clamp<qint64>(maxObjectives, 1, kMaxObjectives);
  SeededRNG rng = SeededRNG::forBoard(stableSeed(dayKey));

  QList<ObjectiveKind> primary = primaryKinds(candidates);
  if (selection.wanted < primary.size()) {
    QList<ObjectiveKind> shuffled = primary;
    shuffle(shuffled, rng);
    const QList<ObjectiveKind> chosen = shuffled.first(static_cast<qsizetype>(selection.wanted));
    primary.removeIf([&](ObjectiveKind kind) { return !chosen.contains(kind); });
  }
  for (ObjectiveKind kind : primary) selection.offer(kind);
  if (!candidates.dueTodayReminderIDs.isEmpty()) selection.offer(ObjectiveKind::remindersDone);
  if (!candidates.vaultTaskIDs.isEmpty()) selection.offer(ObjectiveKind::vaultTasks);
  for (ObjectiveKind kind :
       {ObjectiveKind::remindersOverdue, ObjectiveKind::deadlineClear, ObjectiveKind::vaultTasks}) {
    selection.offer(kind);
  }

  DailyBoard board;
  board.dayKey = dayKey;
  for (ObjectiveKind kind : selection.kinds) board.objectives.append(build(kind, dayKey, candidates, rng));
  return board;
}

}  // namespace WorldQuests
