#pragma once
// The targets an expedition can be run against: open Linear tickets, vault
// tasks and today's calendar quests, each with the reward a victory over it
// pays, fixed when the list is built.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include "rules/integrations/vault_side_quest.h"
#include "rules/kingdom/expedition_target.h"
#include "rules/linear/linear_issue.h"
#include "rules/quest/quest.h"

struct ExpeditionCandidate {
  enum class Kind { linear, task, calendar };

  // "linear:", "task:" or "calendar:" and the source item's id: unique in the
  // picker even when two sources share an id. The target carries the bare id.
  QString id;
  Kind kind = Kind::linear;
  QString badge;
  QString title;
  ExpeditionTarget target;

  bool operator==(const ExpeditionCandidate&) const = default;
};

namespace ExpeditionCandidateBuilder {

inline constexpr qsizetype kPerGroup = 8;

// Tickets (neither completed nor cancelled), then vault tasks, then the
// quests starting on the day of `now` in `zone`; at most eight of each, in
// the order given.
QList<ExpeditionCandidate> build(const QList<LinearIssue>& issues, const QList<VaultSideQuest>& tasks,
                                 const QList<Quest>& quests, const QDateTime& now, const QTimeZone& zone);

// What a victory over a ticket of this priority pays.
ExpeditionReward ticketReward(qint64 priority);
// What a victory over a quest of this base XP pays: at least 40 XP, and a
// quarter of the base in gold from 48 on (12 below).
ExpeditionReward questReward(qint64 baseXp);

}  // namespace ExpeditionCandidateBuilder
