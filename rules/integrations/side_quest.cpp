#include "rules/integrations/side_quest.h"

#include <algorithm>

#include "rules/core/instant.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"

QuestDisplayTitle SideQuest::questDisplayTitle(RPGMode mode, const QDateTime& now,
                                               const QTimeZone& zone) const {
  constexpr qint64 kDurationMin = 15;
  return QuestDisplayTitles::make(QStringLiteral("reminder:") + id, title,
                                  Instant::fromDateTime(due.value_or(now)), kDurationMin, std::nullopt, mode,
                                  zone);
}

namespace SideQuestRules {

SideQuests::Priority band(qint64 priority) {
  if (priority >= 1 && priority <= 4) return SideQuests::Priority::haute;
  if (priority == 5) return SideQuests::Priority::moyenne;
  return SideQuests::Priority::basse;
}

QString title(const QString& raw) {
  return raw.isEmpty() ? Loc::string("sideQuest.untitled", "Quête sans nom") : raw;
}

QList<SideQuest> sorted(QList<SideQuest> quests) {
  // Titles are compared in NFC form; normalise each once.
  QList<QString> keys;
  keys.reserve(quests.size());
  for (const SideQuest& quest : quests) keys.append(Text::nfc(quest.title));
  QList<qsizetype> order(quests.size());
  for (qsizetype i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
    const auto& da = quests.at(a).due;
    const auto& db = quests.at(b).due;
    if (da && db) return *da < *db;
    if (da || db) return da.has_value();
    return Text::scalarLess(keys.at(a), keys.at(b));
  });
  QList<SideQuest> out;
  out.reserve(quests.size());
  for (qsizetype i : order) out.append(std::move(quests[i]));
  return out;
}

}  // namespace SideQuestRules
