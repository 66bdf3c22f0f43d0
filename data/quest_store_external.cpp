// Writes that reach the connected calendars through the backend: Google
// Calendar events with a Google Meet, the moves of Google and Outlook
// events, and the tombstones that hide an event a service is deleting.
#include <QPointer>
#include <exception>

#include "data/quest_store.h"
#include "data/rpg_reminder_store.h"
#include "rules/calendar/google_date_format.h"
#include "rules/core/calendar_time.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

// Starts the result of a Meet creation that has no local copy, for example
// "integration:google-calendar:g-new". Once a copy is saved under an identifier, "quest_" and that
// identifier take its place.
const QString kGoogleQuestPrefix = QStringLiteral("integration:google-calendar:");

// A failure of a backend write as the status line shows it: the caller's
// prefix, a colon and the error.
QString failureLine(const QString& prefix, const std::exception& error) {
  // The separator is itself a localized text, so the language decides the spacing around the
  // colon. The error text is decoded as UTF-8, which keeps accents as in "délai dépassé".
  return Format::format(Loc::text("%@ : %@"), {prefix, QString::fromUtf8(error.what())});
}

// One deletion a connected service runs: the occurrence and its span.
QString externalDeletionKey(const Quest& quest, EventSpan span) {
  // The span is part of the key, so a deletion begun for one occurrence is not found when it is
  // cancelled for the following ones. For "work/e" on 2025-03-18 at 08:00Z the key is
  // "work/e|1742284800|" and the number of the span.
  return QuestStore::occurrenceKey(QuestStore::eventIdentifier(quest), quest.startDate) + u'|' +
         QString::number(int(span));
}

}  // namespace

std::optional<GoogleCalendarEventTarget> QuestStore::googleTarget(const Quest& quest) const {
  // A resolver has the last word: when it answers nothing, the pipeline is not searched.
  if (googleTargetResolver_) return googleTargetResolver_(quest);
  // An item linked by the quest's id wins, whatever its provider.
  std::optional<IntegrationPipelineItem> item = integrations_.item(quest.id);
  // The search by content runs only when no item has the quest's id. An Outlook item linked by id
  // therefore ends the search, and googleTarget() then gives nothing for it.
  if (!item) item = integrations_.googleCalendarItem(quest);
  if (!item) return std::nullopt;
  return item->googleTarget();
}

// The event is looked up before optimisticRemove takes the quest away, since the tombstone and the
// kept copy are both made from it. A quest without an event is only removed from view.
void QuestStore::beginExternalDeletion(const Quest& quest, EventSpan span) {
  if (const std::optional<DayEvent> event = dayEvent(quest)) {
    tombstones_ = CalendarDeletionTombstone::adding(tombstones_, *event, span);
    // A load may drop the event from the loaded ones before the service
    // answers; a refusal must still find what to withdraw.
    externalDeletions_.insert(externalDeletionKey(quest, span), *event);
  }
  optimisticRemove(quest, span);
}

// Withdraws the tombstone but does not put the quest back in the list: that takes another load.
// The loaded event is preferred and the copy kept at the beginning is the fallback. Without
// either, no tombstone changes.
void QuestStore::cancelExternalDeletion(const Quest& quest, EventSpan span) {
  const QString key = externalDeletionKey(quest, span);
  std::optional<DayEvent> event = dayEvent(quest);
  if (!event && externalDeletions_.contains(key)) event = externalDeletions_.value(key);
  // Comes after the copy has been read out, and runs also when the loaded event was used, so no
  // entry outlives its deletion.
  externalDeletions_.remove(key);
  if (event) tombstones_ = CalendarDeletionTombstone::withdrawing(tombstones_, *event, span);
}

// Notes that are blank give no value rather than an empty string when there is no link to add.
// Otherwise the result is trimmed, even when nothing is appended.
std::optional<QString> QuestStore::notesAppendingContentURL(const std::optional<QString>& notes,
                                                            const std::optional<QUrl>& url) {
  const QString trimmed = notes.value_or(QString()).trimmed();
  if (!url) {
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
  }
  const QString link = url->toString(QUrl::FullyEncoded);
  if (trimmed.contains(link, Qt::CaseInsensitive)) return trimmed;
  const QString line = Format::format(Loc::string("questStore.contentLink", "Lien : %@"), {link});
  if (trimmed.isEmpty()) return line;
  return trimmed + QStringLiteral("\n\n") + line;
}

// Counts the quests already loaded for the local day of the new event, so it has to run before a
// reload brings that event in. Three others give the plain cue and four give the busy one. The day
// is taken in the clock's zone: in Paris in winter, 23:30Z belongs to the next day.
void QuestStore::playCreationCue(const QDateTime& start) {
  const QTimeZone zone = clock_.timeZone();
  const QDate day = start.toTimeZone(zone).date();
  const qsizetype sameDay = std::count_if(quests_.cbegin(), quests_.cend(), [&](const Quest& q) {
    return q.startDate.toDateTime().toTimeZone(zone).date() == day;
  });
  play(sameDay > 3 ? PeonVoicePlaying::Cue::createdBusy : PeonVoicePlaying::Cue::created);
}

// Creates the event in Google first, then saves a local copy. The result is the copy's quest id,
// or the Google one when no copy could be identified, and nothing on failure. The parameters are
// taken by value because they must last across the waits. The store may be destroyed during a
// wait, so self is tested after it before a member is used.
QCoro::Task<std::optional<QString>> QuestStore::createGoogleCalendarMeetEvent(EditedEvent edited,
                                                                              QList<qint64> offsets) {
  QPointer<QuestStore> self(this);
  if (!integrations_.canCreateGoogleMeet()) {
    setStatusLine(Loc::string("questStore.meet.awaitingValidation",
                              "Google Meet est en attente de validation OAuth Google."));
    co_return std::nullopt;
  }
  // Google always gets a timed event, also for a day the copy keeps whole.
  GoogleCalendarMeetEventRequest request;
  request.title = edited.title;
  request.start = GoogleDateFormat::string(edited.start);
  // A duration of zero ends one minute after the start, so Google does not get an empty span.
  request.end = GoogleDateFormat::string(endAfter(edited.start, edited.durationMin));
  request.timeZone = QString::fromUtf8(clock_.timeZone().id());
  request.location = edited.location;
  request.notes = edited.notes;

  std::optional<GoogleCalendarMeetEvent> created;
  // C++ allows no co_await inside a catch block, and the store may be gone by then, so the text is
  // kept and shown after the check below.
  QString failed;
  try {
    QCoro::Task<GoogleCalendarMeetEvent> creation = googleMeet_.createMeetEvent(request);
    created = co_await creation;
  } catch (const std::exception& error) {
    failed = QString::fromUtf8(error.what());
  }
  if (!self) co_return std::nullopt;
  const QString meetFailed = Loc::string("questStore.meet.failed", "Échec Google Meet : %@");
  if (!created) {
    setStatusLine(Format::format(meetFailed, {failed}));
    co_return std::nullopt;
  }

  // The Meet link is preferred, then the event's page in Google Calendar; with neither, the copy
  // has no address.
  const std::optional<QUrl> link = created->meetLink ? created->meetLink : created->htmlLink;
  StoreEvent copy = newEvent(edited);
  copy.url = link ? std::optional(link->toString(QUrl::FullyEncoded)) : std::nullopt;
  std::optional<QString> result = kGoogleQuestPrefix + created->id;
  QString line;
  // Empty when no calendar can be written to. The Google event then stands alone: no cue, no
  // reminder offsets and no invitations.
  if (const std::optional<QString> calendarId = calendarForNewEvent(edited.calendarID)) {
    copy.calendarId = *calendarId;
    QCoro::Task<SaveOutcome> save = saveOffMain(copy, EventSpan::thisEvent);
    const SaveOutcome outcome = co_await save;
    if (!self) co_return std::nullopt;
    // The Google event stays: nothing here can take it back.
    if (outcome.error) {
      setStatusLine(Format::format(meetFailed, {outcome.error->message}));
      co_return std::nullopt;
    }
    playCreationCue(edited.start);
    // Without an identifier there is no copy to point to, so the result stays the Google one and
    // the reminder offsets are not kept.
    if (outcome.identifier && !outcome.identifier->isEmpty()) {
      result = QStringLiteral("quest_") + *outcome.identifier;
      QCoro::Task<> keeping = keepReminderOffsets(offsets, *outcome.identifier);
      co_await keeping;
      // The event exists by now, so the caller still gets its id even though the store is gone.
      if (!self) co_return result;
    }
    QCoro::Task<> inviting = inviteToCreated(edited, copy, outcome.identifier);
    co_await inviting;
    if (!self) co_return result;
    line = created->meetLink ? Format::format(Loc::string("questStore.meet.created", "Google Meet créé : %@"),
                                              {created->meetLink->toString(QUrl::FullyEncoded)})
                             : Loc::string("questStore.meet.eventCreated", "Événement Google Calendar créé.");
  } else {
    line = Loc::string("questStore.meet.noLocalCalendar",
                       "Google Meet créé, mais aucun calendrier local inscriptible n'est disponible.");
  }
  // Shown at once, as the refresh may take a while, then handed to reloadReporting so that it is
  // still the line shown after the reload.
  setStatusLine(line);
  // The pipeline then shows the Google event, with or without a local copy.
  QCoro::Task<> refresh = integrations_.refresh(true);
  co_await refresh;
  if (!self) co_return result;
  co_await reloadReporting(line);
  co_return result;
}

// Returns whether Google accepted the move. The lambda captures copies and the backend's address,
// not the store, so the request itself does not depend on the store staying alive; the backend has
// to.
QCoro::Task<bool> QuestStore::updateGoogleCalendarTime(GoogleCalendarEventTarget target, Instant newStart,
                                                       qint64 newDurationMin, QString failurePrefix) {
  const QDateTime start = newStart.toDateTime();
  const QDateTime end = endAfter(start, newDurationMin);
  const QTimeZone zone = clock_.timeZone();
  GoogleCalendarTimeUpdating* backend = &googleBackend_;
  QCoro::Task<bool> move = sendConnectedMove(
      [backend, target, start, end, zone] {
        return backend->updateEventTime(target.calendarId, target.eventId, start, end, zone);
      },
      failurePrefix, true);
  const bool moved = co_await move;
  co_return moved;
}

// Works like the Google move, but sends no zone and no calendar, and its last argument leaves out
// the Google sync.
QCoro::Task<bool> QuestStore::updateMicrosoftCalendarTime(QString eventID, Instant newStart,
                                                          qint64 newDurationMin, QString failurePrefix) {
  const QDateTime start = newStart.toDateTime();
  const QDateTime end = endAfter(start, newDurationMin);
  MicrosoftCalendarTimeUpdating* backend = &microsoftBackend_;
  QCoro::Task<bool> move = sendConnectedMove(
      [backend, eventID, start, end] { return backend->updateEventTime(eventID, start, end); }, failurePrefix,
      false);
  const bool moved = co_await move;
  co_return moved;
}

// Sends the move, then brings the pipeline and the loaded window up to date. The result tells
// whether the service took the move, even if the store disappears meanwhile.
QCoro::Task<bool> QuestStore::sendConnectedMove(std::function<QCoro::Task<>()> send, QString failurePrefix,
                                                bool google) {
  QPointer<QuestStore> self(this);
  std::optional<QString> failed;
  try {
    QCoro::Task<> update = send();
    co_await update;
  } catch (const std::exception& error) {
    failed = failureLine(failurePrefix, error);
  }
  if (!self) co_return !failed;
  if (failed) {
    // Reloads on a refusal too, so the list shows the stored events again, with the failure as the
    // status line. No cue is played.
    co_await reloadReporting(*failed);
    co_return false;
  }
  play(PeonVoicePlaying::Cue::changed);
  // A sync passed in by the services replaces both steps of the other branch: neither syncNow nor
  // refresh is called.
  if (google && googlePostUpdateSync_) {
    QCoro::Task<> sync = googlePostUpdateSync_();
    co_await sync;
  } else {
    // The sync comes before the refresh, so that the refresh follows Google's new time. An Outlook
    // move goes straight to the refresh.
    if (google) {
      QCoro::Task<> sync = integrations_.syncNow();
      co_await sync;
      if (!self) co_return true;
    }
    QCoro::Task<> refresh = integrations_.refresh(true);
    co_await refresh;
  }
  if (self) co_await reloadCurrentWindow();
  co_return true;
}
