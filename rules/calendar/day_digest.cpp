/*
 * Counts the quests in one pass and, from two quests on, picks the boss in a second one.
 */
#include "rules/calendar/day_digest.h"

#include <algorithm>

namespace DayDigestEngine {

DayDigest compute(const QList<Quest>& quests, qint64 reminderCount) {
  DayDigest digest;
  digest.questCount = quests.size();
  digest.reminderCount = std::max<qint64>(reminderCount, 0);
  for (const Quest& quest : quests) digest.byTimeOfDay[quest.timeOfDay] += 1;

  if (quests.size() >= 2) {
    const Quest* boss = &quests.first();
    for (const Quest& quest : quests) {
      // Strictly greater on both keys, so a full tie keeps the earlier quest; tiers 2, 4, 4 with
      // XP 50, 30, 40 end on the third.
      if (quest.threat.tier > boss->threat.tier ||
          (quest.threat.tier == boss->threat.tier && quest.baseXp > boss->baseXp)) {
        boss = &quest;
      }
    }
    digest.bossQuestId = boss->id;
  }
  return digest;
}

}  // namespace DayDigestEngine
