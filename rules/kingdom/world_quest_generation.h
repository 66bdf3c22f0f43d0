#pragma once
// Draws the day's world-quest board from the day's material. The same day key
// and the same candidates give the same board on every device: every choice
// goes through the generator seeded from the day key, in a fixed order.

#include <QString>
#include <QStringList>

#include "rules/kingdom/seeded_rng.h"
#include "rules/kingdom/world_quest_board.h"

namespace WorldQuests {

struct Candidates {
  QStringList pendingInviteIDs;
  QStringList backlogTicketIDs;
  QStringList inProgressTicketIDs;
  QStringList dueTodayReminderIDs;
  QStringList vaultTaskIDs;
  qint64 overdueReminderCount = 0;
  qint64 overdueDeadlineCount = 0;

  bool operator==(const Candidates&) const = default;
};

inline constexpr qint64 kMaxObjectives = 3;

// maxObjectives is clamped to 1...3. At most one objective per realm; when
// the candidates hold too little, the reminders, deadlines and vault objectives
// fill the board anyway (they are then met by having nothing overdue, or by a
// target of 0). The board comes back with nothing completed or credited.
DailyBoard generate(const QString& dayKey, const Candidates& candidates, qint64 maxObjectives);

// One objective of the kind, drawing its captured ids from rng where there is a choice.
Objective build(ObjectiveKind kind, const QString& dayKey, const Candidates& candidates, SeededRNG& rng);

}  // namespace WorldQuests
