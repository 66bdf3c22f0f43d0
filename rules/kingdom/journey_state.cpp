/*
 * Converts the day's state to a JSON object and back, so that a choice or a count of misses can
 * outlive the running program.
 */
#include "rules/kingdom/journey_state.h"

QJsonValue toJson(const Journey::State& state) {
  // Shared by both ids; an unset id leaves its key out of the object instead of writing a null.
  const auto text = [](const QString& s) { return QJsonValue(s); };
  return Json::Writer()
      .set("dayKey", state.dayKey)
      .setOptional("chosenMainID", state.chosenMainID, text)
      .setOptional("recommendedMainID", state.recommendedMainID, text)
      .set("recommendedMissedRefreshes", state.recommendedMissedRefreshes)
      .object();
}

template <>
Journey::State fromJson<Journey::State>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  Journey::State state;
  state.dayKey = r.string("dayKey");
  state.chosenMainID = r.optString("chosenMainID");
  state.recommendedMainID = r.optString("recommendedMainID");
  state.recommendedMissedRefreshes = r.optInteger("recommendedMissedRefreshes").value_or(0);
  return state;
}
