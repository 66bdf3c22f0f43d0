#include "rules/kingdom/expedition_target.h"

#include "rules/core/json_counter.h"

QJsonValue toJson(const ExpeditionReward& reward) {
  return Json::Writer().set("xp", reward.xp).set("gold", reward.gold).object();
}

template <>
ExpeditionReward fromJson<ExpeditionReward>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  ExpeditionReward reward;
  reward.xp = Json::counter(r, "xp");
  reward.gold = Json::counter(r, "gold");
  return reward;
}

QJsonValue toJson(const ExpeditionTarget& target) {
  const QJsonObject payload = Json::Writer()
                                  .set("id", target.id)
                                  .set("title", target.title)
                                  .set("reward", toJson(target.reward))
                                  .object();
  return Json::Writer().set(toString(target.kind), payload).object();
}

template <>
ExpeditionTarget fromJson<ExpeditionTarget>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // A key present with null still names a case (and then fails as a payload).
  std::optional<ExpeditionTarget::Kind> found;
  for (const ExpeditionTarget::Kind kind : allCases<ExpeditionTarget::Kind>()) {
    if (!r.object().contains(toString(kind))) continue;
    if (found) throw DecodingError(path, QStringLiteral("Expected exactly one case key, found several"));
    found = kind;
  }
  if (!found) throw DecodingError(path, QStringLiteral("Expected exactly one case key, found none"));
  const QString key = toString(*found);
  const Json::Reader payload(r.object().value(key), r.pathOf(key));
  ExpeditionTarget target;
  target.kind = *found;
  target.id = payload.string("id");
  target.title = payload.string("title");
  target.reward = payload.get<ExpeditionReward>("reward");
  return target;
}
