/*
 * Reads the ambient motion switch and ranks waiting map signals. Ranking goes from isTaskSignal
 * through effectivePriority and compare to sortedSignals; the bonus is worked out at each
 * comparison, and the signal's own priority stays as it was.
 */
#include "kingdom/live/kingdom_live_motion_prefs.h"

#include <algorithm>

#include "app/settings/general_settings_model.h"
#include "platform/preferences/preferences.h"
#include "rules/core/saturating.h"

namespace KingdomLiveMotionPrefs {
namespace {

qint64 effectivePriority(const KingdomMapSignal& signal, const QTimeZone& zone) {
  // The weekday is that of the signal's creation in the given zone, not of the moment of sorting;
  // an invalid date gives 0 and so no bonus.
  const int weekday = signal.createdAt.toTimeZone(zone).date().dayOfWeek();  // 1 Monday … 7 Sunday
  const bool workday = weekday >= 1 && weekday <= 5;
  return workday && isTaskSignal(signal) ? Numeric::saturatingAdd(signal.priority, kWeekdayTaskBonus) : signal.priority;
}

}  // namespace

bool ambientMotionOn(const Preferences& preferences) {
  return preferences.boolValue(QString::fromLatin1(GeneralSettingsModel::kAmbientMotionKey)).value_or(true);
}

bool isTaskSignal(const KingdomMapSignal& signal) {
  return signal.actorKey.startsWith(QLatin1String("family:")) ||
         signal.actorKey.startsWith(QLatin1String("todoist:")) ||
         (signal.origin == KingdomRealmID::family && signal.destination == KingdomRealmID::factions);
}

bool compare(const KingdomMapSignal& a, const KingdomMapSignal& b, const QTimeZone& zone) {
  const qint64 pa = effectivePriority(a, zone), pb = effectivePriority(b, zone);
  if (pa != pb) return pa > pb;
  // Strict, so equal signals give false both ways, as std::stable_sort requires.
  return a.createdAt < b.createdAt;
}

QList<KingdomMapSignal> sortedSignals(QList<KingdomMapSignal> waiting, const QTimeZone& zone) {
  std::stable_sort(waiting.begin(), waiting.end(),
                   [&zone](const KingdomMapSignal& a, const KingdomMapSignal& b) { return compare(a, b, zone); });
  return waiting;
}

}  // namespace KingdomLiveMotionPrefs
