/*
 * Answers what an objective kind belongs to, how it is judged and what it pays from one constant
 * table. Each public function looks up the kind's row, and the reward then scales that row's pay
 * when the kind pays per target.
 */
#include <algorithm>

#include "rules/core/saturating.h"
#include "rules/kingdom/world_quest_kind.h"

namespace WorldQuests {

namespace {

struct KindRow {
  ObjectiveKind kind;
  Realm realm;
  Family family;
  Reward pay;
  bool paysPerTarget;
};

constexpr KindRow kKinds[] = {
    {ObjectiveKind::invitations, Realm::personal, Family::baseline, {40, 12}, true},
    {ObjectiveKind::backlogTicket, Realm::tickets, Family::baseline, {55, 14}, false},
    {ObjectiveKind::ticketDone, Realm::tickets, Family::baseline, {55, 14}, false},
    {ObjectiveKind::remindersOverdue, Realm::reminders, Family::live, {40, 12}, false},
    {ObjectiveKind::remindersDone, Realm::reminders, Family::baseline, {20, 6}, true},
    {ObjectiveKind::deadlineClear, Realm::deadlines, Family::live, {45, 14}, false},
    {ObjectiveKind::vaultTasks, Realm::family, Family::baseline, {20, 6}, true},
};

// A value outside the enum takes the first row, so it reads as an invitations objective instead of
// failing.
const KindRow& row(ObjectiveKind kind) {
  for (const KindRow& r : kKinds) {
    if (r.kind == kind) return r;
  }
  return kKinds[0];
}

}  // namespace

Realm realm(ObjectiveKind kind) { return row(kind).realm; }

Family family(ObjectiveKind kind) { return row(kind).family; }

Reward reward(ObjectiveKind kind, qint64 targetCount) {
  const KindRow& r = row(kind);
  if (!r.paysPerTarget) return r.pay;
  // Three invitations pay 120 xp and 36 gold; a target of 0 or -5 is raised to 1 and pays 40 and
  // 12.
  const qint64 units = std::max<qint64>(targetCount, 1);
  return {Numeric::saturatingMul(r.pay.xp, units), Numeric::saturatingMul(r.pay.gold, units)};
}

}  // namespace WorldQuests
