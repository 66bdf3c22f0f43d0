/*
 * Forges a side quest's display title by settling the mode and the start time, then handing both
 * to QuestDisplayTitles::make.
 */
#include "rules/integrations/vault_side_quest.h"

QuestDisplayTitle VaultSideQuest::questDisplayTitle(std::optional<RPGMode> mode, const QString& preferredMode,
                                                    const QDateTime& now, const QTimeZone& zone) const {
  constexpr qint64 kDurationMin = 15;
  // The explicit mode wins, then a preference that names a mode, then the first one.
  const RPGMode chosen =
      mode.value_or(fromString<RPGMode>(preferredMode).value_or(allCases<RPGMode>().first()));
  return QuestDisplayTitles::make(QStringLiteral("vault:") + id, title,
                                  Instant::fromDateTime(due.value_or(now)), kDurationMin, std::nullopt,
                                  chosen, zone);
}
