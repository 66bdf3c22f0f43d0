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
  event.end = QuestStore::endAfter(edited.start, edited.durationMin);
}

// The meeting link wins over the event's own link.
std::optional<QString> eventLink(const EditedEvent& edited) {
  auto url = QuestStore::normalizedURL(edited.meetingURL);
  if (!url) url = QuestStore::normalizedURL(edited.eventURL);
  if (!url) return std::nullopt;
  return url->toString(QUrl::FullyEncoded);
}

// Every field of the edit set on the event, as the form means it.
StoreEvent applied(StoreEvent event, const EditedEvent& edited, EventSpan span, const QTimeZone& zone) {
  event.title = edited.title;
  setSpan(event, edited, zone);
  event.location = edited.location;
  event.notes = edited.notes;
  event.url = eventLink(edited);
  event.availability = edited.availability;
  if (edited.calendarID) event.calendarId = *edited.calendarID;
  // One occurrence never takes a rule of its own.
  if (span == EventSpan::futureEvents && edited.recurrenceChanged) {
    event.recurrence.reset();
    if (edited.recurrence) event.recurrence = QuestStore::recurrenceRule(*edited.recurrence);
    event.recurs = edited.recurrence.has_value();
  }
  return event;
}

// The parts of an event the edit form sets, each compared and taken whole:
// the time is one part, its start, end, all-day flag and zone together.
struct EditedPart {
  bool (*same)(const StoreEvent&, const StoreEvent&);
  void (*take)(StoreEvent& to, const StoreEvent& from);
};

const EditedPart kEditedParts[] = {
    {[](const StoreEvent& a, const StoreEvent& b) { return a.title == b.title; },
     [](StoreEvent& to, const StoreEvent& from) { to.title = from.title; }},
    {[](const StoreEvent& a, const StoreEvent& b) {
       return a.allDay == b.allDay && a.start == b.start && a.end == b.end && a.timeZone == b.timeZone;
     },
     [](StoreEvent& to, const StoreEvent& from) {
       to.allDay = from.allDay;
       to.start = from.start;
       to.end = from.end;
       to.timeZone = from.timeZone;
     }},
    {[](const StoreEvent& a, const StoreEvent& b) { return a.location == b.location; },
     [](StoreEvent& to, const StoreEvent& from) { to.location = from.location; }},
    {[](const StoreEvent& a, const StoreEvent& b) { return a.notes == b.notes; },
     [](StoreEvent& to, const StoreEvent& from) { to.notes = from.notes; }},
    {[](const StoreEvent& a, const StoreEvent& b) { return a.url == b.url; },
     [](StoreEvent& to, const StoreEvent& from) { to.url = from.url; }},
    {[](const StoreEvent& a, const StoreEvent& b) { return a.availability == b.availability; },
     [](StoreEvent& to, const StoreEvent& from) { to.availability = from.availability; }},
    {[](const StoreEvent& a, const StoreEvent& b) { return a.calendarId == b.calendarId; },
     [](StoreEvent& to, const StoreEvent& from) { to.calendarId = from.calendarId; }},
    {[](const StoreEvent& a, const StoreEvent& b) {
       return a.recurs == b.recurs && a.recurrence == b.recurrence;
     },
     [](StoreEvent& to, const StoreEvent& from) {
       to.recurs = from.recurs;
       to.recurrence = from.recurrence;
     }},
};

// The reminders an edit asks for: its list, else its one reminder; none
// without either.
std::optional<QList<qint64>> askedReminders(const EditedEvent& edited) {
  if (!edited.reminderOffsets && !edited.reminderMinutes) return std::nullopt;
  return RPGReminderStore::normalizedReminderOffsets(edited.reminderOffsets, edited.reminderMinutes);
}

struct Merged {
  StoreEvent wanted;
  bool overOutsideChange = false;  // a part changed both here and in the calendar
};

// The edit laid onto the occurrence as the calendar holds it now. With an
// origin only the parts the user changed are taken from the form; one that
// the calendar changed too since the form opened takes the user's value.
Merged merge(const StoreEvent& now, const EditedEvent& edited, const std::optional<EditOrigin>& origin,
             EventSpan span, const QTimeZone& zone) {
  const StoreEvent mine = applied(now, edited, span, zone);
  const std::optional<StoreEvent> seeded =
      origin ? std::optional(applied(now, origin->seeded, span, zone)) : std::nullopt;
  // The calendar's own alarms (set on a phone, say) are never the form's to
  // touch: they stay as the file has them, beside the app's notifications.
  Merged out{now};
  for (const EditedPart& part : kEditedParts) {
    if (seeded && part.same(*seeded, mine)) continue;
    part.take(out.wanted, mine);
    if (origin && origin->occurrence && !part.same(*origin->occurrence, now) && !part.same(now, mine))
      out.overOutsideChange = true;
  }
  return out;
}

}  // namespace

QDateTime QuestStore::endAfter(const QDateTime& start, qint64 durationMin) {
  const qint64 minutes = std::clamp<qint64>(durationMin, 1, std::numeric_limits<qint64>::max() / 60);
  return start.addSecs(minutes * 60);
}

StoreEvent QuestStore::newEvent(const EditedEvent& edited) const {
  StoreEvent event;
  event.title = edited.title;
  setSpan(event, edited, clock_.timeZone());
  // A file has no separate title for a structured place: the name stays in
  // the location text, with the address after it.
  event.location = edited.place ? std::optional(edited.place->displayName()) : edited.location;
  if (edited.place) event.geo = edited.place->coordinate();
  event.notes = edited.notes;
  event.url = eventLink(edited);
  event.availability = edited.availability;
  if (edited.recurrence) {
    event.recurrence = recurrenceRule(*edited.recurrence);
    event.recurs = true;
  }
  return event;
}

std::optional<QString> QuestStore::calendarForNewEvent(const std::optional<QString>& requested) const {
  if (requested) return requested;
  if (const auto fallback = defaultCalendar()) return fallback->id;
  return std::nullopt;
}

QCoro::Task<std::optional<QString>> QuestStore::createEvent(EditedEvent edited) {
  QPointer<QuestStore> self(this);
  const QList<qint64> offsets =
      !edited.reminderOffsets && !edited.reminderMinutes
          ? QList<qint64>{10}
          : RPGReminderStore::normalizedReminderOffsets(edited.reminderOffsets, edited.reminderMinutes);
  if (edited.wantsGoogleMeet) {
    // Google makes the event and its Meet; the event's own link goes into
    // the notes, and the meeting link the form may hold is not kept.
    EditedEvent meet = edited;
    meet.notes = notesAppendingContentURL(edited.notes, normalizedURL(edited.eventURL));
    QCoro::Task<std::optional<QString>> creation = createGoogleCalendarMeetEvent(meet, offsets);
    std::optional<QString> created = co_await creation;
    co_return created;
  }

  StoreEvent event = newEvent(edited);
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
  } else {
    if (outcome.identifier && !outcome.identifier->isEmpty()) questID = kQuestPrefix + *outcome.identifier;
    playCreationCue(edited.start);
  }
  if (!outcome.error) {
    if (questID) {
      QCoro::Task<> keeping = keepReminderOffsets(offsets, *outcome.identifier);
      co_await keeping;
      if (!self) co_return questID;
    }
    QCoro::Task<> inviting = inviteToCreated(edited, event, outcome.identifier);
    co_await inviting;
    if (!self) co_return questID;
  }
  co_await reloadCurrentWindow();
  if (self && failed) setStatusLine(*failed);
  co_return questID;
}

QCoro::Task<QuestStore::EditOutcome> QuestStore::updateEvent(Quest quest, EditedEvent edited, EventSpan span,
                                                             std::optional<EditOrigin> origin) {
  QPointer<QuestStore> self(this);
  const QString gone = Loc::string(
      "questStore.gone.edit",
      "Cet événement n'existe plus dans le calendrier : tes modifications n'ont pas été enregistrées.");
  std::optional<StoreEvent> known =
      origin && origin->occurrence ? origin->occurrence : occurrenceEvent(quest);
  if (!known) {
    // An event of a connected calendar takes only its new time, through the
    // backend; a whole day cannot be sent that way.
    std::optional<bool> connected;
    if (const auto target = edited.allDay ? std::nullopt : googleTarget(quest)) {
      const QString prefix = Loc::string("questStore.editFailed.google", "Échec Google Calendar");
      QCoro::Task<bool> move =
          updateGoogleCalendarTime(*target, Instant::fromDateTime(edited.start), edited.durationMin, prefix);
      connected = co_await move;
    } else if (const auto outlook = edited.allDay ? std::nullopt : microsoftEventID(quest)) {
      const QString prefix = Loc::string("questStore.editFailed.outlook", "Échec Outlook Calendar");
      QCoro::Task<bool> move = updateMicrosoftCalendarTime(*outlook, Instant::fromDateTime(edited.start),
                                                           edited.durationMin, prefix);
      connected = co_await move;
    }
    if (connected) {
      if (*connected) co_return EditOutcome{EditResult::saved, std::nullopt, QString()};
      co_return EditOutcome{EditResult::failed, std::nullopt, self ? self->statusLine() : QString()};
    }
    if (!isCalendarQuest(quest) || googleTarget(quest)) {
      // The demo day, and a whole day asked of a connected calendar's event.
      const QString refusal =
          Loc::string("questStore.demoNotEditable", "Cette quête de démo ne peut pas être éditée.");
      setStatusLine(refusal);
      co_return EditOutcome{EditResult::refused, std::nullopt, refusal};
    }
    co_await reloadReporting(gone);
    co_return EditOutcome{EditResult::gone, std::nullopt, gone};
  }

  const QTimeZone zone = clock_.timeZone();
  auto overrode = std::make_shared<bool>(false);
  QCoro::Task<ChangeOutcome> write =
      changeOffMain(*known, span, [edited, origin, span, zone, overrode](const StoreEvent& now) {
        const Merged merged = merge(now, edited, origin, span, zone);
        *overrode = merged.overOutsideChange;
        return merged.wanted;
      });
  const ChangeOutcome outcome = co_await write;
  if (!self) co_return EditOutcome{};
  EditOutcome result;
  if (outcome.gone) {
    result = EditOutcome{EditResult::gone, std::nullopt, gone};
  } else if (outcome.error) {
    result = EditOutcome{EditResult::failed, std::nullopt,
                         failure("questStore.editFailed", "Échec d'édition : %@", *outcome.error)};
  } else {
    result.result = EditResult::saved;
    if (*overrode)
      result.notice = Loc::string("questStore.editOverOutsideChange",
                                  "Enregistré. Cet événement avait été modifié ailleurs entre-temps : tes "
                                  "changements l'emportent.");
    play(PeonVoicePlaying::Cue::changed);
    if (outcome.identifier && !outcome.identifier->isEmpty()) {
      // Without any reminder in the edit, or with those the form opened on
      // (the event's own alarms, say), the stored ones stay as they were:
      // the app keeps a list of its own only for one the user chose.
      const std::optional<QList<qint64>> offsets = askedReminders(edited);
      const bool asOpened = origin && askedReminders(origin->seeded) == offsets;
      std::optional<QList<qint64>> kept;
      if (offsets && !asOpened) {
        kept = offsets;
      } else if (asOpened && *outcome.identifier != known->identifier) {
        // A series split in two: the new one keeps the list the old one had.
        kept = RPGReminderStore::offsets(preferences_, known->identifier);
      }
      if (kept) {
        QCoro::Task<> keeping = keepReminderOffsets(*kept, *outcome.identifier);
        co_await keeping;
        if (!self) co_return result;
      }
    }
    if (outcome.written && !edited.invitees.isEmpty()) {
      // The event as written: a part the user left alone keeps the calendar's value.
      const StoreEvent& written = *outcome.written;
      std::optional<QString> identifier = outcome.identifier;
      if (!identifier || identifier->isEmpty()) identifier = written.identifier;
      if (identifier && identifier->isEmpty()) identifier.reset();
      QCoro::Task<> inviting =
          sendInvitations(Invitation{written.title, edited.notes, written.allDay, edited.invitees, identifier,
                                     written.start, written.end, written.location, true});
      co_await inviting;
      if (!self) co_return result;
    }
  }
  if (result.notice.isEmpty())
    co_await reloadCurrentWindow();
  else
    co_await reloadReporting(result.notice);
  if (!self) co_return result;
  if (result.result == EditResult::saved && outcome.identifier && outcome.written) {
    const QString id = kQuestPrefix + *outcome.identifier;
    const Instant start = Instant::fromDateTime(outcome.written->start);
    for (const Quest& q : quests_ + allDayQuests_)
      if (!result.quest && q.id == id && std::abs(q.startDate.secondsSince(start)) < 1) result.quest = q;
  }
  co_return result;
}

QCoro::Task<> QuestStore::deleteEvent(Quest quest, EventSpan span) {
  QPointer<QuestStore> self(this);
  const std::optional<StoreEvent> occurrence = occurrenceEvent(quest);
  if (!occurrence) {
    if (isCalendarQuest(quest))
      co_await reloadReporting(
          Loc::string("questStore.gone", "Cet événement n'existe plus dans le calendrier."));
    else
      setStatusLine(
          Loc::string("questStore.demoNotDeletable", "Cette quête de démo ne peut pas être supprimée."));
    co_return;
  }
  optimisticRemove(quest, span);
  QCoro::Task<std::optional<EventStoreError>> removal = removeOffMain(*occurrence, span);
  const std::optional<EventStoreError> error = co_await removal;
  if (!self) co_return;
  if (error) {
    co_await reloadReporting(failure("questStore.deleteFailed", "Échec de suppression : %@", *error));
  } else {
    play(PeonVoicePlaying::Cue::deleted);
    co_await reloadCurrentWindow();
  }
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
