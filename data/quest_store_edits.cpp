#include <QPointer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/quest_store.h"
#include "data/rpg_reminder_store.h"
#include "rules/core/calendar_time.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

// A failed write's message is put back after the reload that follows it:
// the reload's own count would otherwise replace it before anyone read it.

namespace {

const QString kQuestPrefix = QStringLiteral("quest_");

QString failure(const char* key, const char* french, const EventStoreError& error) {
  return Format::format(Loc::string(key, french), {error.message});
}

// The event's span: whole days for an all-day event (the end exclusive, at
// the start of the day after the last one), else at least one minute.
void setSpan(StoreEvent& event, const EditedEvent& edited, const QTimeZone& zone) {
  if (edited.allDay) {
    event.allDay = true;
    event.start = CalendarTime::startOfDay(edited.start, zone);
    const Instant lastDay = Instant::fromDateTime(edited.endDay.value_or(edited.start));
    event.end = QuestEngine::allDayEndDate(Instant::fromDateTime(edited.start), lastDay, zone).toDateTime();
    return;
  }
  // A day that becomes timed is written in the user's zone.
  if (event.allDay || !event.timeZone.isValid()) event.timeZone = zone;
  event.allDay = false;
  event.start = edited.start;
  const qint64 minutes = std::clamp<qint64>(edited.durationMin, 1, std::numeric_limits<qint64>::max() / 60);
  event.end = edited.start.addSecs(minutes * 60);
}

// The meeting link wins over the event's own link.
std::optional<QString> eventLink(const EditedEvent& edited) {
  auto url = QuestStore::normalizedURL(edited.meetingURL);
  if (!url) url = QuestStore::normalizedURL(edited.eventURL);
  if (!url) return std::nullopt;
  return url->toString(QUrl::FullyEncoded);
}

}  // namespace

std::optional<QString> QuestStore::calendarForNewEvent(const std::optional<QString>& requested) const {
  if (requested) return requested;
  if (const auto fallback = calendarStore_.defaultCalendarForNewEvents()) return fallback->id;
  const QList<StoreCalendar> writable = writableCalendars();
  if (writable.isEmpty()) return std::nullopt;
  return writable.first().id;
}

QCoro::Task<std::optional<QString>> QuestStore::createEvent(EditedEvent edited) {
  QPointer<QuestStore> self(this);
  const QList<qint64> offsets =
      !edited.reminderOffsets && !edited.reminderMinutes
          ? QList<qint64>{10}
          : RPGReminderStore::normalizedReminderOffsets(edited.reminderOffsets, edited.reminderMinutes);

  StoreEvent event;
  event.title = edited.title;
  setSpan(event, edited, clock_.timeZone());
  event.location = edited.location;
  event.notes = edited.notes;
  event.url = eventLink(edited);
  event.availability = edited.availability;
  if (edited.recurrence) {
    event.recurrence = recurrenceRule(*edited.recurrence);
    event.recurs = true;
  }
  const std::optional<QString> calendarId = calendarForNewEvent(edited.calendarID);
  if (!calendarId) {
    setStatusLine(Loc::string("questStore.noWritableCalendar", "Aucun calendrier inscriptible disponible."));
    co_return std::nullopt;
  }
  event.calendarId = *calendarId;

  QCoro::Task<SaveOutcome> save = saveOffMain(event, EventSpan::thisEvent);
  const SaveOutcome outcome = co_await save;
  if (!self) co_return std::nullopt;
  std::optional<QString> questID;
  std::optional<QString> failed;
  if (outcome.error) {
    failed = failure("questStore.createFailed", "Échec de création : %@", *outcome.error);
    setStatusLine(*failed);
  } else if (outcome.identifier && !outcome.identifier->isEmpty()) {
    RPGReminderStore::set(preferences_, offsets, *outcome.identifier);
    questID = kQuestPrefix + *outcome.identifier;
  }
  co_await reloadCurrentWindow();
  if (self && failed) setStatusLine(*failed);
  co_return questID;
}

QCoro::Task<> QuestStore::updateEvent(Quest quest, EditedEvent edited, EventSpan span) {
  QPointer<QuestStore> self(this);
  const std::optional<StoreEvent> occurrence = occurrenceEvent(quest);
  if (!occurrence) {
    // The demo day, and events that live only in a connected service: their
    // own write path goes through the backend, not through this store.
    setStatusLine(Loc::string("questStore.demoNotEditable", "Cette quête de démo ne peut pas être éditée."));
    co_return;
  }
  StoreEvent event = *occurrence;
  event.title = edited.title;
  setSpan(event, edited, clock_.timeZone());
  event.location = edited.location;
  event.notes = edited.notes;
  event.url = eventLink(edited);
  event.availability = edited.availability;
  // The app's own notifications stand in for the calendar's alarms.
  event.alarmOffsets.clear();
  if (edited.calendarID) event.calendarId = *edited.calendarID;
  // One occurrence never takes a rule of its own.
  if (span == EventSpan::futureEvents && edited.recurrenceChanged) {
    event.recurrence.reset();
    if (edited.recurrence) event.recurrence = recurrenceRule(*edited.recurrence);
    event.recurs = edited.recurrence.has_value();
  }

  QCoro::Task<SaveOutcome> save = saveOffMain(event, span);
  const SaveOutcome outcome = co_await save;
  if (!self) co_return;
  std::optional<QString> failed;
  if (outcome.error) {
    failed = failure("questStore.editFailed", "Échec d'édition : %@", *outcome.error);
    setStatusLine(*failed);
  } else if (outcome.identifier && !outcome.identifier->isEmpty()) {
    // Without any reminder in the edit the stored ones stay as they were.
    std::optional<QList<qint64>> offsets = edited.reminderOffsets;
    if (!offsets && edited.reminderMinutes) offsets = QList<qint64>{*edited.reminderMinutes};
    if (offsets) RPGReminderStore::set(preferences_, *offsets, *outcome.identifier);
  }
  co_await reloadCurrentWindow();
  if (self && failed) setStatusLine(*failed);
}

QCoro::Task<> QuestStore::deleteEvent(Quest quest, EventSpan span) {
  QPointer<QuestStore> self(this);
  const std::optional<StoreEvent> occurrence = occurrenceEvent(quest);
  if (!occurrence) {
    setStatusLine(
        Loc::string("questStore.demoNotDeletable", "Cette quête de démo ne peut pas être supprimée."));
    co_return;
  }
  optimisticRemove(quest, span);
  QCoro::Task<std::optional<EventStoreError>> removal = removeOffMain(*occurrence, span);
  const std::optional<EventStoreError> error = co_await removal;
  if (!self) co_return;
  std::optional<QString> failed;
  if (error) {
    failed = failure("questStore.deleteFailed", "Échec de suppression : %@", *error);
    setStatusLine(*failed);
  }
  co_await reloadCurrentWindow();
  if (self && failed) setStatusLine(*failed);
}

void QuestStore::optimisticRemove(const Quest& quest, EventSpan span) {
  const QString base = eventIdentifier(quest);
  const auto removed = [&](const Quest& candidate) {
    if (eventIdentifier(candidate) != base) return false;
    if (span == EventSpan::futureEvents) return !(candidate.startDate < quest.startDate);
    return std::abs(candidate.startDate.secondsSince(quest.startDate)) < 1;
  };
  QList<Quest> timed = quests_;
  timed.removeIf(removed);
  QList<Quest> allDay = allDayQuests_;
  allDay.removeIf(removed);
  setQuests(timed);
  setAllDayQuests(allDay);
}
