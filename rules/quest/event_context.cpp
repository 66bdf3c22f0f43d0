/*
 * Converts the optional facts of an event to and from JSON. Unset fields are left out, so an empty
 * context becomes an empty object and reads back equal.
 */
#include "rules/quest/event_context.h"

#include "rules/core/json_counter.h"

QJsonValue toJson(const EventContext& context) {
  Json::Writer w;
  w.setOptional("location", context.location, [](const QString& s) { return QJsonValue(s); });
  w.setOptional("recurring", context.recurring, [](bool b) { return QJsonValue(b); });
  w.setOptional("attendees", context.attendees, [](qint64 n) { return QJsonValue(n); });
  // A set intensity that is not finite makes the encoding throw.
  w.setOptional("intensity", context.intensity, Json::fromDouble);
  return w.object();
}

template <>
EventContext fromJson<EventContext>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  EventContext context;
  context.location = r.optString("location");
  context.recurring = r.optBoolean("recurring");
  context.attendees = Json::optCounter(r, "attendees");
  context.intensity = r.optNumber("intensity");
  return context;
}
