/*
 * Converts the reported sleep and steps to and from JSON; steps are read back through optCounter
 * rather than the plain number reader used for sleepHours, and both are optional.
 */
#include "rules/quest/physical_state.h"

#include "rules/core/json_counter.h"

QJsonValue toJson(const PhysicalState& state) {
  Json::Writer w;
  w.setOptional("sleepHours", state.sleepHours, Json::fromDouble);
  w.setOptional("steps", state.steps, [](qint64 n) { return QJsonValue(n); });
  return w.object();
}

template <>
PhysicalState fromJson<PhysicalState>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  PhysicalState state;
  state.sleepHours = r.optNumber("sleepHours");
  state.steps = Json::optCounter(r, "steps");
  return state;
}
