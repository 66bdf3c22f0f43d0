/*
 * Converts the deed counters to and from JSON, with the per-archetype counts as a nested object
 * keyed by archetype id. Ids are not checked against the known archetypes, so counts for other ids
 * are kept.
 */
#include "rules/quest/deed_tally.h"

#include <QJsonObject>

#include "rules/core/json_counter.h"

QJsonValue toJson(const DeedTally& tally) {
  QJsonObject counts;
  for (auto it = tally.archetypeCounts.cbegin(); it != tally.archetypeCounts.cend(); ++it) {
    counts.insert(it.key(), it.value());
  }
  Json::Writer w;
  w.set("dragonsSlain", tally.dragonsSlain);
  w.set("bossesFought", tally.bossesFought);
  w.set("bossVictories", tally.bossVictories);
  w.set("bossDefeats", tally.bossDefeats);
  w.set("maxStreak", tally.maxStreak);
  w.set("archetypeCounts", counts);
  return w.object();
}

template <>
DeedTally fromJson<DeedTally>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  DeedTally tally;
  tally.dragonsSlain = Json::counter(r, "dragonsSlain");
  tally.bossesFought = Json::counter(r, "bossesFought");
  tally.bossVictories = Json::counter(r, "bossVictories");
  tally.bossDefeats = Json::counter(r, "bossDefeats");
  tally.maxStreak = Json::counter(r, "maxStreak");
  const QJsonObject counts = r.objectValue("archetypeCounts");
  // Each count is decoded with its own path, so a bad value is reported under its archetype id and
  // not just under archetypeCounts.
  const QString countsPath = r.pathOf("archetypeCounts");
  for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
    // A value that is no valid counter fails the whole tally; it is not skipped.
    tally.archetypeCounts.insert(it.key(),
                                 Json::toCounter(it.value(), Json::childPath(countsPath, it.key())));
  }
  return tally;
}
