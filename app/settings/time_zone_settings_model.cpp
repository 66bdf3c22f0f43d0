/*
 * Reads and writes the time-zone settings straight through the preferences, so a getter gives what
 * is stored at that moment. A zone edit reads the whole list, changes one entry and writes the
 * list back through store(). The setters emit nothing themselves: a write comes back as the
 * preferences' own signal, which the constructor passes on for the synced keys.
 */
#include "app/settings/time_zone_settings_model.h"

#include "app/settings/time_travel_prefs.h"
#include "app/ui/localized.h"
#include "rules/calendar/time_travel_data.h"
#include "rules/calendar/time_travel_keys.h"
#include "rules/core/format.h"

namespace {

constexpr int kDefaultStart = 9;
constexpr int kDefaultEnd = 18;

}  // namespace

TimeZoneSettingsModel::TimeZoneSettingsModel(Preferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences) {
  connect(&preferences_, &Preferences::changed, this, [this](const QString& key) {
    // Other preferences share this signal; without the filter any of them would refresh the views.
    if (TimeTravelKeys::synced().contains(key)) emit changed();
  });
}

bool TimeZoneSettingsModel::enabled() const {
  return preferences_.boolValue(TimeTravelKeys::enabled).value_or(false);
}

void TimeZoneSettingsModel::setEnabled(bool on) { preferences_.set(TimeTravelKeys::enabled, on); }

QList<TTZone> TimeZoneSettingsModel::zones() const { return TimeTravelPrefs::zones(preferences_).zones; }

bool TimeZoneSettingsModel::canAddZone() const { return zones().size() < TimeTravelData::maxZones; }

void TimeZoneSettingsModel::store(const TTZoneList& list) { TimeTravelPrefs::setZones(preferences_, list); }

void TimeZoneSettingsModel::addZone() {
  // Checked here as well as in the view, so a call at the limit leaves the list as it is.
  if (!canAddZone()) return;
  TTZoneList list = TimeTravelPrefs::zones(preferences_);
  list.zones.append(TTZone{QStringLiteral("America/New_York"), QString()});
  store(list);
}

void TimeZoneSettingsModel::removeZone(int index) {
  TTZoneList list = TimeTravelPrefs::zones(preferences_);
  if (index < 0 || index >= list.zones.size()) return;
  list.zones.removeAt(index);
  store(list);
}

// value() gives a default zone for an index outside the list, where at() would assert.
QString TimeZoneSettingsModel::zoneId(int index) const { return zones().value(index).id; }

void TimeZoneSettingsModel::setZoneId(int index, const QString& id) {
  TTZoneList list = TimeTravelPrefs::zones(preferences_);
  if (index < 0 || index >= list.zones.size()) return;
  list.zones[index].id = id;
  store(list);
}

QString TimeZoneSettingsModel::zoneLabel(int index) const { return zones().value(index).label; }

void TimeZoneSettingsModel::setZoneLabel(int index, const QString& label) {
  TTZoneList list = TimeTravelPrefs::zones(preferences_);
  if (index < 0 || index >= list.zones.size()) return;
  list.zones[index].label = label;
  store(list);
}

QList<TTZone> TimeZoneSettingsModel::choices() {
  QList<TTZone> out;
  for (const TTZone& zone : TimeTravelData::commonZones()) out.append({zone.id, localized(zone.label)});
  return out;
}

int TimeZoneSettingsModel::choiceIndex(int index) const {
  const QString id = zoneId(index);
  const QList<TTZone>& common = TimeTravelData::commonZones();
  for (qsizetype i = 0; i < common.size(); ++i) {
    if (common.at(i).id == id) return int(i);
  }
  return -1;
}

bool TimeZoneSettingsModel::scrubber() const {
  return preferences_.boolValue(TimeTravelKeys::scrubber).value_or(true);
}

void TimeZoneSettingsModel::setScrubber(bool on) { preferences_.set(TimeTravelKeys::scrubber, on); }

int TimeZoneSettingsModel::workStart() const {
  return int(preferences_.integerValue(TimeTravelKeys::workStart).value_or(kDefaultStart));
}

int TimeZoneSettingsModel::workEnd() const {
  return int(preferences_.integerValue(TimeTravelKeys::workEnd).value_or(kDefaultEnd));
}

TimeZoneSettingsModel::Hours TimeZoneSettingsModel::startRange() const {
  // Clamping the end to 1 to 24 first keeps the highest start from falling below 0: a stored end
  // of 0 counts as 1 and gives 0 to 0, a stored 30 counts as 24 and gives 0 to 23.
  const int end = qBound(1, workEnd(), 24);
  return {0, end - 1};
}

TimeZoneSettingsModel::Hours TimeZoneSettingsModel::endRange() const {
  // A start stored past the end counts as the highest start allowed. With start 20 and end 8 it
  // counts as 7, so the end may go from 8 to 24.
  const int start = qBound(0, workStart(), startRange().highest);
  return {start + 1, 24};
}

void TimeZoneSettingsModel::stepWorkStart(int delta) {
  const Hours range = startRange();
  // The step is taken from the stored hour and then clamped, so an hour outside the range lands on
  // the nearest bound: start 20 with end 8 and a step of -1 gives 19, stored as 7.
  preferences_.set(TimeTravelKeys::workStart,
                   qint64(qBound(range.lowest, workStart() + delta, range.highest)));
}

void TimeZoneSettingsModel::stepWorkEnd(int delta) {
  const Hours range = endRange();
  preferences_.set(TimeTravelKeys::workEnd, qint64(qBound(range.lowest, workEnd() + delta, range.highest)));
}

QString TimeZoneSettingsModel::hourText(int hour) {
  return Format::format(localized("%lld h"), {qint64(hour)});
}
