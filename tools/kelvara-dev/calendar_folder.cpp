/*
 * Shared steps of the calendar commands: opening the store, reading the span and finding the event
 * or occurrence to act on. A wrong option throws UsageError, while a failed lookup or a store
 * error becomes a std::runtime_error with a message for the user. The lookups work on a store that
 * openCalendarFolder gave, in the same time zone.
 */
#include "tools/kelvara-dev/calendar_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

#include "rules/core/calendar_time.h"

namespace kelvara_dev {

std::unique_ptr<VdirEventStore> openCalendarFolder(const Invocation& call, const QTimeZone& zone) {
  const QString root = call.option(QStringLiteral("root"));
  // Checked before the store is built, so a mistyped folder is reported as a usage error.
  if (!QFileInfo(root).isDir()) throw UsageError(QStringLiteral("no calendar folder at %1").arg(root));
  VdirEventStore::Options options;
  options.root = root;
  options.zone = zone;
  // The process ends after its one command, so there is no later change to watch for.
  options.watch = false;
  // One read or write per process.
  options.keepParsed = false;
  options.cacheDirectory = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                               .filePath(QStringLiteral("Kelvara"));
  return std::make_unique<VdirEventStore>(options);
}

// Without the option the span is the single occurrence, the narrower choice. The comparison is
// exact: "This" is refused.
EventSpan spanOption(const Invocation& call) {
  const QString span = call.optionalOption(QStringLiteral("span")).value_or(QStringLiteral("this"));
  if (span == QLatin1String("this")) return EventSpan::thisEvent;
  if (span == QLatin1String("future")) return EventSpan::futureEvents;
  throw UsageError(QStringLiteral("--span: \"%1\" is neither this nor future").arg(span));
}

StoreEvent eventWithId(VdirEventStore& store, const QString& id) {
  if (auto event = store.event(id)) return *event;
  throw std::runtime_error(QStringLiteral("no event has the identifier \"%1\"").arg(id).toStdString());
}

StoreEvent occurrenceAt(VdirEventStore& store, const QString& id, const QDateTime& occurrenceDate,
                        const QTimeZone& zone) {
  // Called only for its exception: an unknown identifier is reported as such and not as a missing
  // occurrence.
  eventWithId(store, id);
  if (auto occurrence = store.occurrence(id, occurrenceDate)) return *occurrence;
  throw std::runtime_error(QStringLiteral("the event \"%1\" has no occurrence at %2")
                               .arg(id, CalendarTime::formatIso8601(occurrenceDate, zone))
                               .toStdString());
}

// Never returns normally: it puts the general reason first and the store's own message in brackets
// after it. The switch has no default, so a new kind needs its own case here or the reason stays
// empty.
void refused(const EventStoreError& error) {
  QString why;
  switch (error.kind) {
    case EventStoreError::Kind::readOnly:
      why = QStringLiteral("the calendar is read-only");
      break;
    case EventStoreError::Kind::notFound:
      why = QStringLiteral("the event is no longer in the calendar");
      break;
    case EventStoreError::Kind::noCalendar:
      why = QStringLiteral("no such calendar in the folder");
      break;
    case EventStoreError::Kind::io:
      why = QStringLiteral("the calendar file could not be written");
      break;
    case EventStoreError::Kind::invalid:
      why = QStringLiteral("the calendar file cannot be read or changed that way");
      break;
    case EventStoreError::Kind::conflict:
      why = QStringLiteral("the calendar file kept changing while it was written; nothing was written");
      break;
  }
  throw std::runtime_error(QStringLiteral("%1 (%2)").arg(why, error.message).toStdString());
}

}  // namespace kelvara_dev
