#include "rules/integrations/side_quest_tick.h"

#include <QTimeZone>

#include "rules/core/instant.h"
#include "rules/core/text.h"

SideQuestTick SideQuestTick::make(Source source, const QString& itemID, const QString& title, qint64 xp,
                                  qint64 gold, const QDateTime& at) {
  const QDateTime second = QDateTime::fromSecsSinceEpoch(at.toSecsSinceEpoch(), QTimeZone::utc());
  const QString receiptID = QStringLiteral("sidequest:") +
                            second.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")) + u':' +
                            toString(source) + u':' + itemID;
  SideQuestTick tick;
  // Receipt lists hold their ids in NFC.
  tick.receiptID = Text::nfc(receiptID);
  tick.source = source;
  tick.itemID = itemID;
  tick.title = title;
  tick.xp = xp;
  tick.gold = gold;
  tick.at = second;
  return tick;
}

namespace {

QJsonValue instant(const QDateTime& at) { return Json::encodeInstant(Instant::fromDateTime(at)); }

QDateTime dateTime(const QJsonValue& value, const QString& path) {
  return Json::decodeInstant(value, path).toDateTime();
}

}  // namespace

QJsonValue toJson(const SideQuestTick& tick) {
  Json::Writer w;
  w.set("receiptID", tick.receiptID);
  w.setEnum("source", tick.source);
  w.set("itemID", tick.itemID);
  w.set("title", tick.title);
  w.set("xp", tick.xp);
  w.set("gold", tick.gold);
  w.set("at", instant(tick.at));
  w.setOptional("sourceRel", tick.sourceRel, [](const QString& s) { return QJsonValue(s); });
  w.setOptional("due", tick.due, instant);
  return w.object();
}

template <>
SideQuestTick fromJson<SideQuestTick>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  SideQuestTick tick;
  tick.receiptID = r.string("receiptID");
  tick.source = r.enumValue<SideQuestTick::Source>("source");
  tick.itemID = r.string("itemID");
  tick.title = r.string("title");
  tick.xp = r.integer("xp");
  tick.gold = r.integer("gold");
  tick.at = r.decode("at", dateTime);
  tick.sourceRel = r.optString("sourceRel");
  tick.due = r.optDecode("due", dateTime);
  return tick;
}

QJsonValue toJson(const UnsettledSideQuestTicks& record) {
  Json::Writer w;
  w.setList("ticks", record.ticks, [](const SideQuestTick& tick) { return toJson(tick); });
  return w.object();
}

template <>
UnsettledSideQuestTicks fromJson<UnsettledSideQuestTicks>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.listOf<SideQuestTick>("ticks")};
}
