/*
 * Works out where a campaign stands from its chapters and converts it to and from JSON. The active
 * chapter is not stored: activeChapter() and isComplete() both derive from activeChapterIndex(),
 * so they cannot disagree with the completed flags.
 */
#include "rules/kingdom/campaign.h"

namespace Campaigns {

std::optional<qint64> Campaign::activeChapterIndex() const {
  // Flags true, false, false give index 1; false, true gives 0, since a later completed chapter
  // does not move the position.
  for (qsizetype i = 0; i < chapters.size(); ++i) {
    if (!chapters.at(i).completed) return qint64(i);
  }
  return std::nullopt;
}

std::optional<Chapter> Campaign::activeChapter() const {
  const auto index = activeChapterIndex();
  if (!index) return std::nullopt;
  return chapters.at(qsizetype(*index));
}

// Without the first test an empty campaign, which has no active chapter either, would count as
// complete.
bool Campaign::isComplete() const { return !chapters.isEmpty() && !activeChapterIndex(); }

}  // namespace Campaigns

QJsonValue toJson(const Campaigns::Campaign& campaign) {
  return Json::Writer()
      .set("id", campaign.id)
      .set("title", campaign.title)
      .set("intent", campaign.intent)
      .setOptional("targetDate", campaign.targetDate, Json::encodeInstant)
      .setEnum("realm", campaign.realm)
      .setList("chapters", campaign.chapters, [](const Campaigns::Chapter& c) { return toJson(c); })
      .setEnum("status", campaign.status)
      .set("finalCredited", campaign.finalCredited)
      .setOptional("createdAt", campaign.createdAt, Json::encodeInstant)
      .setOptional("completedAt", campaign.completedAt, Json::encodeInstant)
      .object();
}

template <>
Campaigns::Campaign fromJson<Campaigns::Campaign>(const QJsonValue& value, const QString& path) {
  using Status = Campaigns::Campaign::Status;
  const Json::Reader r(value, path);
  Campaigns::Campaign campaign;
  campaign.id = r.string("id");
  campaign.title = r.string("title");
  campaign.intent = r.string("intent");
  campaign.targetDate = r.optDecode("targetDate", Json::decodeInstant);
  campaign.realm = r.enumValue<WorldQuests::Realm>("realm");
  campaign.chapters = r.listOf<Campaigns::Chapter>("chapters");
  // Read as plain text first, so an unknown word such as "paused" becomes dormant, while a missing
  // or non-text status still fails. The realm above has no such fallback.
  campaign.status = fromString<Status>(r.string("status")).value_or(Status::dormant);
  campaign.finalCredited = r.boolean("finalCredited");
  campaign.createdAt = r.optDecode("createdAt", Json::decodeInstant);
  campaign.completedAt = r.optDecode("completedAt", Json::decodeInstant);
  return campaign;
}
