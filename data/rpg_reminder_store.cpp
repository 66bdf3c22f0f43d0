/*
 * Keeps one JSON table of minute offsets per event and works out the reminders an event stands
 * with. Both setters load the table with all, change it and write it back whole with save, so two
 * such calls must run one after the other. Lists pass through normalized before they are stored,
 * while all returns them as it reads them.
 */
#include "data/rpg_reminder_store.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <limits>

#include "rules/core/json.h"

namespace RPGReminderStore {

namespace {

QString key() { return QString::fromLatin1(kKey); }

void save(Preferences& preferences, const QHash<QString, QList<qint64>>& table) {
  QJsonObject object;
  for (auto it = table.cbegin(); it != table.cend(); ++it) {
    QJsonArray list;
    for (qint64 minutes : it.value()) list.append(QJsonValue(minutes));
    object.insert(it.key(), list);
  }
  preferences.set(key(), Json::serialize(object));
}

}  // namespace

QHash<QString, QList<qint64>> all(const Preferences& preferences) {
  const auto bytes = preferences.dataValue(key());
  if (!bytes) return {};
  try {
    const QJsonObject object = Json::toObject(Json::parse(*bytes), QString());
    QHash<QString, QList<qint64>> table;
    for (auto it = object.begin(); it != object.end(); ++it) {
      const QString path = Json::childPath(QString(), it.key());
      const QJsonArray list = Json::toArray(it.value(), path);
      QList<qint64> offsets;
      for (qsizetype i = 0; i < list.size(); ++i)
        offsets.append(Json::toInteger(list.at(i), Json::indexPath(path, i)));
      table.insert(it.key(), offsets);
    }
    return table;
  } catch (const DecodingError&) {
    // One value of the wrong type empties the whole table: {"a":[1,"2"]} reads as no lists at all,
    // and the next set writes over it.
    return {};
  }
}

void set(Preferences& preferences, const QList<qint64>& offsets, const QString& eventID) {
  auto table = all(preferences);
  table.insert(eventID, normalized(offsets));
  save(preferences, table);
}

void setPruning(Preferences& preferences, EventStore& calendar, const QList<qint64>& offsets,
                const QString& eventID, const QDateTime& now) {
  auto table = all(preferences);
  if (calendar.access() == CalendarAccess::granted) {
    QSet<QString> calendars;
    for (const StoreCalendar& c : calendar.calendars(CalendarEntityType::event)) calendars.insert(c.id);
    const QDateTime endedBefore = now.addDays(-kKeptDays);
    // Returning true drops the entry. The calendar is looked for first, since an event of an
    // absent calendar would otherwise seem deleted.
    table.removeIf([&](const QHash<QString, QList<qint64>>::iterator& entry) {
      // An event is named "<calendar>/<file>".
      if (!calendars.contains(entry.key().section(u'/', 0, 0))) return false;
      const std::optional<StoreEvent> event = calendar.event(entry.key());
      // The end of a series is not looked at: it may lie years back while occurrences are still to
      // come.
      return !event || (!event->recurs && event->end < endedBefore);
    });
  }
  // Inserted after the pruning, so the list being set is never dropped with the others.
  table.insert(eventID, normalized(offsets));
  save(preferences, table);
}

std::optional<QList<qint64>> offsets(const Preferences& preferences, const QString& eventID) {
  const auto table = all(preferences);
  const auto it = table.constFind(eventID);
  if (it == table.cend()) return std::nullopt;
  return *it;
}

std::optional<QList<qint64>> ofEvent(const Preferences& preferences, const QString& eventID,
                                     const QList<qint64>& alarmSeconds) {
  return ofEvent(all(preferences), eventID, alarmSeconds);
}

std::optional<QList<qint64>> ofEvent(const QHash<QString, QList<qint64>>& table, const QString& eventID,
                                     const QList<qint64>& alarmSeconds) {
  if (const auto given = table.constFind(eventID); given != table.cend()) return *given;
  QList<qint64> own = fromAlarms(alarmSeconds);
  // Alarms that all fall after the start count as no reminders, not as an empty list.
  if (own.isEmpty()) return std::nullopt;
  return own;
}

QList<qint64> fromAlarms(const QList<qint64>& alarmSeconds) {
  QList<qint64> minutes;
  for (qint64 seconds : alarmSeconds) {
    // The lowest qint64 has no positive counterpart, so negating it would overflow; it is skipped
    // along with the alarms after the start.
    if (seconds > 0 || seconds < -std::numeric_limits<qint64>::max()) continue;
    const qint64 before = -seconds;
    // For 90 seconds, 90 / 60 gives 1 and the remainder of 30 adds 1: 2 minutes.
    minutes.append(before / 60 + (before % 60 != 0 ? 1 : 0));
  }
  return normalized(minutes);
}

QList<qint64> normalized(const QList<qint64>& offsets) {
  QList<qint64> out;
  for (qint64 minutes : offsets)
    if (minutes >= 0) out.append(minutes);
  std::sort(out.begin(), out.end());
  // unique only removes neighbouring duplicates, so the sort comes first: {30, -5, 10, 30} becomes
  // {10, 30, 30}, then {10, 30}.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

QList<qint64> normalizedReminderOffsets(const std::optional<QList<qint64>>& offsets,
                                        const std::optional<qint64>& fallback) {
  if (offsets) return normalized(*offsets);
  if (fallback) return normalized({*fallback});
  return {};
}

}  // namespace RPGReminderStore
