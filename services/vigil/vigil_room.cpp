/*
 * Decodes a vigil's room from JSON, one fromJson specialisation for each struct. The room's
 * decoder comes last because C++ wants a specialisation declared before the code that uses it, and
 * the room reads the other four through listOf and opt. A wrong type deep inside throws out
 * through all of them, so no half-filled room is returned.
 */
#include "services/vigil/vigil_room.h"

namespace {

// listOf is only asked for a key that is there; without it the list is empty, as in a fresh
// VigilRoom.
template <class T>
QList<T> listOr(const Json::Reader& r, const QString& key) {
  if (!r.has(key)) return {};
  return r.listOf<T>(key);
}

}  // namespace

template <>
VigilRoom::Candle fromJson<VigilRoom::Candle>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  VigilRoom::Candle candle;
  // Falling back to the member's own value keeps the default in the struct alone: here "?" when no
  // name was sent.
  candle.tovikName = r.optString(QStringLiteral("tovikName")).value_or(candle.tovikName);
  candle.avatar = r.optString(QStringLiteral("avatar"));
  candle.vocation = r.optString(QStringLiteral("vocation"));
  candle.candle = r.optString(QStringLiteral("candle")).value_or(candle.candle);
  candle.pledged = r.optInteger(QStringLiteral("pledged")).value_or(0);
  candle.done = r.optInteger(QStringLiteral("done")).value_or(0);
  return candle;
}

template <>
VigilRoom::You fromJson<VigilRoom::You>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // Filled by position, so the order must follow the struct's fields. Swapping pledged and done,
  // both optional integers, would still compile.
  return {r.optString(QStringLiteral("candle")),   r.optBoolean(QStringLiteral("held")),
          r.optInteger(QStringLiteral("reward")),  r.optString(QStringLiteral("receiptId")),
          r.optInteger(QStringLiteral("pledged")), r.optInteger(QStringLiteral("done"))};
}

template <>
VigilRoom::Result fromJson<VigilRoom::Result>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.optBoolean(QStringLiteral("lit")).value_or(false),
          r.optBoolean(QStringLiteral("belfry")).value_or(false),
          r.optInteger(QStringLiteral("members")).value_or(0),
          r.optInteger(QStringLiteral("fireLevel")).value_or(0)};
}

template <>
VigilRoom::CryEvent fromJson<VigilRoom::CryEvent>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  VigilRoom::CryEvent cry;
  cry.tovikName = r.optString(QStringLiteral("tovikName")).value_or(cry.tovikName);
  cry.key = r.optString(QStringLiteral("key")).value_or(QString());
  cry.at = r.optNumber(QStringLiteral("at")).value_or(0);
  return cry;
}

template <>
VigilRoom fromJson<VigilRoom>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  VigilRoom room;
  room.slot = r.optString(QStringLiteral("slot")).value_or(QString());
  room.room = r.optInteger(QStringLiteral("room")).value_or(0);
  room.phase = r.optString(QStringLiteral("phase")).value_or(room.phase);
  room.capacity = r.optInteger(QStringLiteral("capacity")).value_or(room.capacity);
  room.minToLight = r.optInteger(QStringLiteral("minToLight")).value_or(room.minToLight);
  room.fireLevel = r.optInteger(QStringLiteral("fireLevel")).value_or(0);
  room.roster = listOr<VigilRoom::Candle>(r, QStringLiteral("roster"));
  // Stays empty when the key is missing, while an empty object gives a You whose fields are all
  // empty.
  room.you = r.opt<VigilRoom::You>(QStringLiteral("you"));
  room.result = r.opt<VigilRoom::Result>(QStringLiteral("result"));
  room.startsInSec = r.optInteger(QStringLiteral("startsInSec"));
  room.endsInSec = r.optInteger(QStringLiteral("endsInSec"));
  room.cries = listOr<VigilRoom::CryEvent>(r, QStringLiteral("cries"));
  return room;
}
