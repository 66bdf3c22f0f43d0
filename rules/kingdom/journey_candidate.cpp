/*
 * Converts a candidate to a JSON object and back. Both functions spell out the same keys, so a key
 * renamed in one must be renamed in the other.
 */
#include "rules/kingdom/journey_candidate.h"

#include "rules/core/json_counter.h"

QJsonValue toJson(const Journey::Candidate& candidate) {
  return Json::Writer()
      .set("id", candidate.id)
      .setEnum("realm", candidate.realm)
      .setEnum("kind", candidate.kind)
      .set("title", candidate.title)
      .setOptional("dueAt", candidate.dueAt, Json::encodeInstant)
      .set("xpReward", candidate.xpReward)
      .set("goldReward", candidate.goldReward)
      .object();
}

template <>
Journey::Candidate fromJson<Journey::Candidate>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  Journey::Candidate candidate;
  candidate.id = r.string("id");
  candidate.realm = r.enumValue<WorldQuests::Realm>("realm");
  candidate.kind = r.enumValue<Journey::CandidateKind>("kind");
  candidate.title = r.string("title");
  // Optional on both sides: a candidate saved without a due date comes back undated and ranks
  // after the dated ones of its kind.
  candidate.dueAt = r.optDecode("dueAt", Json::decodeInstant);
  candidate.xpReward = Json::counter(r, "xpReward");
  candidate.goldReward = Json::counter(r, "goldReward");
  return candidate;
}
