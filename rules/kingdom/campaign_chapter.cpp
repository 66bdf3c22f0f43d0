/*
 * Builds chapters and converts them to and from JSON. There are two ways in with different
 * strictness: make() refuses an observed chapter that could never complete, while decoding fills
 * the fields directly and keeps whatever target the file holds. Code that counts items therefore
 * has to cope with a target below 1.
 */
#include "rules/kingdom/campaign_chapter.h"

#include "rules/core/json_counter.h"

namespace Campaigns {

std::optional<Chapter> Chapter::make(QString id, QString title, Anchor anchor, QStringList baselineIDs,
                                     qint64 targetCount, std::optional<Instant> deadline, qint64 xpReward,
                                     qint64 goldReward, bool completed, bool credited,
                                     std::optional<bool> isManual, std::optional<Instant> completedAt) {
  // An explicit flag wins over the anchor in both directions.
  const bool manual = isManual.value_or(anchor.isManual());
  // A calendar anchor with target 0 is refused by default but accepted when isManual is true. A
  // manual anchor with isManual false and target 0 is refused, because the flag decides and not
  // the anchor.
  if (!manual && targetCount < 1) return std::nullopt;
  return Chapter{std::move(id),
                 std::move(title),
                 std::move(anchor),
                 std::move(baselineIDs),
                 targetCount,
                 deadline,
                 xpReward,
                 goldReward,
                 completed,
                 credited,
                 manual,
                 completedAt};
}

}  // namespace Campaigns

// The flag is written even when it matches the anchor, since reading requires it. Empty dates are
// left out instead of written as null.
QJsonValue toJson(const Campaigns::Chapter& chapter) {
  return Json::Writer()
      .set("id", chapter.id)
      .set("title", chapter.title)
      .set("anchor", toJson(chapter.anchor))
      .setList("baselineIDs", chapter.baselineIDs, [](const QString& id) { return QJsonValue(id); })
      .set("targetCount", chapter.targetCount)
      .setOptional("deadline", chapter.deadline, Json::encodeInstant)
      .set("xpReward", chapter.xpReward)
      .set("goldReward", chapter.goldReward)
      .set("completed", chapter.completed)
      .set("credited", chapter.credited)
      .set("isManual", chapter.isManual)
      .setOptional("completedAt", chapter.completedAt, Json::encodeInstant)
      .object();
}

template <>
Campaigns::Chapter fromJson<Campaigns::Chapter>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  Campaigns::Chapter chapter;
  chapter.id = r.string("id");
  chapter.title = r.string("title");
  chapter.anchor = r.get<Campaigns::Anchor>("anchor");
  // Order and repeated ids are kept as in the file.
  chapter.baselineIDs = r.list("baselineIDs", Json::toString);
  chapter.targetCount = r.integer("targetCount");
  chapter.deadline = r.optDecode("deadline", Json::decodeInstant);
  chapter.xpReward = Json::counter(r, "xpReward");
  chapter.goldReward = Json::counter(r, "goldReward");
  chapter.completed = r.boolean("completed");
  chapter.credited = r.boolean("credited");
  chapter.isManual = r.boolean("isManual");
  chapter.completedAt = r.optDecode("completedAt", Json::decodeInstant);
  return chapter;
}
